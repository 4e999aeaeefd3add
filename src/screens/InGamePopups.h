#pragma once
// InGamePopups: the round's popups (RoundPopups) as the screens draw them — the chase offer
// (ChasePopup) and the half-time break (HalfTimePopup). A scene that has the popups gives the
// round view one: `view.SetPopups(std::make_shared<InGamePopups>(chase, halfTime))`; either
// popup may be missing (the round then goes on past it at once).

#include "platform/core/Ref.h"
#include "round/RoundPopups.h"

namespace quill {

class ChasePopup;
class HalfTimePopup;

class InGamePopups final : public RoundPopups {
public:
    InGamePopups(Ref<ChasePopup> chase, Ref<HalfTimePopup> halfTime)
        : chasePopup_(std::move(chase)), halfTimePopup_(std::move(halfTime)) {}

    bool ShowChaseOffer(std::function<void()> next) override;   // Init, then shown
    void ShowHalfTimeBreak() override;                          // shown, then Init

private:
    Ref<ChasePopup> chasePopup_;
    Ref<HalfTimePopup> halfTimePopup_;
};

}  // namespace quill
