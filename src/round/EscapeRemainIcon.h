#pragma once
// EscapeRemainIcon: one icon of the round view's escaper count. Index 0 of `_activeIcons` is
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
        _isActive = active;
        if (SceneObject* caught = _activeIcons[0].Get()) caught->SetActive(!active);
        if (SceneObject* running = _activeIcons[1].Get()) running->SetActive(active);
    }
    bool IsIconActive() const { return _isActive; }
    void RemapReferences(const RefMap& map) override {
        for (auto& icon : _activeIcons) map.Remap(icon);
    }

    std::array<Ref<SceneObject>, 2> _activeIcons;

private:
    bool _isActive = false;
};

}  // namespace quill
