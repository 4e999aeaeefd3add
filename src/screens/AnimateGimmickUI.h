#pragma once
// AnimateGimmickUI: the floating, turning gimmick icon of the gimmick screens. Init starts it:
// the icon turns about its up axis at 45 degrees a second and bobs for ever — down 10 units
// (the next gimmick) or 3 units (otherwise) over 0.8 s and back over 0.8 s, at constant speed.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace quill {

class AnimateGimmickUI : public Component {
    QUILL_COMPONENT(AnimateGimmickUI)
public:
    static constexpr float kTurnDegreesPerSecond = 45;
    static constexpr float kBobSeconds = 0.8f;
    static constexpr float kNextDrop = 10;
    static constexpr float kOtherDrop = 3;

    Ref<Transform> transform_;                   // the icon (the object's own when empty)

    void Init(bool isNext);
    void RemapReferences(const RefMap& map) override { map.Remap(transform_); }
};

}  // namespace quill
