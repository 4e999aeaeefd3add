#pragma once
// SpringAnimation: the spring of a jump pad. The pad rests compressed (plate down, spring
// flat); when a character uses it, plate and spring shoot out with an elastic ease, the pad's
// trigger is off meanwhile, and then the pad compresses again and its trigger comes back —
// unless the round is finishing, when the pad stays out and off.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class Transform;

class SpringAnimation final : public Component {
    QUILL_COMPONENT(SpringAnimation)
public:
    // Remembers the extended pose and compresses the pad.
    void Init();
    // The spring's shot: ends once the spring is fully out and the pad is re-armed.
    Routine Animate();

    float animationTime_ = 0.5f;
    Ref<Transform> button_;                         // the pad's plate
    float buttonOriginalPosY_ = 0;
    Ref<Transform> spring_;
    float springOriginalScaleZ_ = 0;

    void RemapReferences(const RefMap& map) override;

private:
    void Compress();
    void SetPadTriggerEnabled(bool enabled);
};

}  // namespace quill
