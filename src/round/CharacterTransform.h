#pragma once
// CharacterTransform: what NPC control and the player commenter read of a character — its
// transform, its position at the end of the last playing frame, whether it is invisible, and
// (for the player) the nearest chaser NPC when that chaser is after it, which NPC control
// writes (NpcInputManager::CheckNearestChaserTransform).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reactive/ReactiveProperty.h"

namespace quill {

class CharacterTransform final : public Component {
    QUILL_COMPONENT(CharacterTransform)
public:
    void Init(bool isPlayer);

    void LateUpdate() override;                     // PrevPosition, while the round is in Play

    bool IsPlayer = false;
    Vector3 PrevPosition;
    quill::Transform* Transform = nullptr;
    Ref<CharacterTransform> NearestCharaTransform;
    ReactiveProperty<bool> IsInvisible{false};

private:
    bool initialized_ = false;
};

}  // namespace quill
