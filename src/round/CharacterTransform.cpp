/*
 * Caches a character's transform once at setup, then records its position late in each frame for
 * as long as the round plays.
 */
#include "round/CharacterTransform.h"

#include "platform/core/Transform.h"
#include "round/RunningRound.h"

namespace quill {

void CharacterTransform::Init(bool isPlayer) {
    IsPlayer = isPlayer;
    Transform = GetTransform();
    PrevPosition = Transform->Position();
    initialized_ = true;
}

void CharacterTransform::LateUpdate() {
    if (initialized_ && RunningRound::IsPlaying()) PrevPosition = Transform->Position();
}

}  // namespace quill
