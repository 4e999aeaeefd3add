#pragma once
// InGamePopups: the round's popups (RoundPopups) as the screens draw them — the chase offer
// (ChasePopup) and the half-time break (HalfTimePopup). A scene that has the popups gives the
// round view one: `view.SetPopups(InGamePopups::Build(canvas))` builds both under the round's
// canvas; either popup may be missing (the round then goes on past it at once).
//
//   the popups        Build / ShowChaseOffer / ShowHalfTimeBreak
//   their ads         ShowRoundPopupInterstitial: the interstitial a popup shows on its way
//                     on, which can never hold the round

#include <functional>
#include <memory>

#include "monetization/AdTypes.h"
#include "platform/core/Ref.h"
#include "round/RoundPopups.h"

namespace quill {

class ChasePopup;
class HalfTimePopup;
class SceneObject;

class InGamePopups final : public RoundPopups {
public:
    InGamePopups(Ref<ChasePopup> chase, Ref<HalfTimePopup> halfTime)
        : chasePopup_(std::move(chase)), halfTimePopup_(std::move(halfTime)) {}

    // Both popups, hidden, under the round's canvas.
    static std::shared_ptr<InGamePopups> Build(SceneObject& canvas);

    bool ShowChaseOffer(std::function<void()> next) override;   // Init, then shown
    bool ShowHalfTimeBreak() override;                          // shown, then Init

    ChasePopup* Chase() const;
    HalfTimePopup* HalfTime() const;

private:
    Ref<ChasePopup> chasePopup_;
    Ref<HalfTimePopup> halfTimePopup_;
};

// Shows an interstitial of `type` (the round's stage order in its analytics event) and then
// runs `goOn` once: when the ad closes, at once when none is shown, or, for an ad that never
// reports back, when the player presses the round's escape button, which shows after
// "show_ad_cancel_button_time" real seconds as it does for every interstitial of the round.
void ShowRoundPopupInterstitial(InterstitialType type, std::function<void()> goOn);

// The stage-order id of the running round (0 without one).
int32_t RunningOrderId();

}  // namespace quill
