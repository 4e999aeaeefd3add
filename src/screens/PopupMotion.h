#pragma once
// PopupMotion: how a popup's "Show" and "Hide" states look. Each frame it reads the state of
// the animator on its object and sets the window's opacity and scale from it: "Show" grows
// and fades the window in, "Hide" shrinks and fades it out; any other state shows it fully.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace quill {

class PopupMotion : public Component {
    QUILL_COMPONENT(PopupMotion)
public:
    static constexpr float kSmallestScale = 0.85f;

    Ref<Transform> window;                       // what grows and shrinks
    Ref<CanvasGroup> group;                      // what fades

    void LateUpdate() override;
    void RemapReferences(const RefMap& map) override;
};

}  // namespace quill
