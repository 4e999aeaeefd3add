#pragma once
// ChasePopup: the offer to play the round as a chaser, shown before the round starts. This is
// the part the round view calls: Init, and the `NextAction` handlers run when the player goes
// on. The offer itself joins this class with the gimmick screens.

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace quill {

class ChasePopup final : public Component {
    QUILL_COMPONENT(ChasePopup)
public:
    void Init() {}
    // The player goes on: every NextAction handler runs.
    void Next() {
        const auto handlers = NextAction;
        for (const auto& handler : handlers) handler();
    }

    std::vector<std::function<void()>> NextAction;
};

}  // namespace quill
