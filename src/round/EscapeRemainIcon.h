#pragma once
// EscapeRemainIcon: one icon of the round view's escaper count. Index 0 of `activeIcons_` is
// the look of a caught escaper, index 1 the look of one still in the round.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace quill {

class EscapeRemainIcon final : public Component {
    QUILL_COMPONENT(EscapeRemainIcon)
public:
    void SetIconActive(bool active) {
        isActive_ = active;
        if (SceneObject* caught = activeIcons_[0].Get()) caught->SetActive(!active);
        if (SceneObject* running = activeIcons_[1].Get()) running->SetActive(active);
    }
    bool IsIconActive() const { return isActive_; }
    void RemapReferences(const RefMap& map) override {
        for (auto& icon : activeIcons_) map.Remap(icon);
    }

    std::array<Ref<SceneObject>, 2> activeIcons_;

private:
    bool isActive_ = false;
};

}  // namespace quill
