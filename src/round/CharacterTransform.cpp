#include "round/CharacterTransform.h"

#include "platform/core/Transform.h"
#include "round/RunningRound.h"

namespace quill {

void CharacterTransform::Init(bool isPlayer) {
    IsPlayer = isPlayer;
    Transform = GetTransform();
    PrevPosition = Transform->Position();
    _initialized = true;
}

void CharacterTransform::LateUpdate() {
    if (_initialized && RunningRound::IsPlaying()) PrevPosition = Transform->Position();
}

}  // namespace quill
