/*
 * Opens the round's two popups and runs the interstitial shown on the way out of one. The show
 * methods answer false when their popup is missing, so the caller has to go on by itself. The
 * interstitial's continuation can be reached from several callbacks, and one shared flag lets the
 * first of them win.
 */
#include "screens/ingame/InGamePopups.h"

#include "common/Service.h"
#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "platform/reactive/Timers.h"
#include "round/InGameInstance.h"
#include "round/InGamePresenter.h"
#include "round/InGameView.h"
#include "screens/ingame/ChasePopup.h"
#include "screens/ingame/HalfTimePopup.h"

namespace quill {

std::shared_ptr<InGamePopups> InGamePopups::Build(SceneObject& canvas) {
    return std::make_shared<InGamePopups>(BuildChasePopup(canvas), BuildHalfTimePopup(canvas));
}

ChasePopup* InGamePopups::Chase() const { return chasePopup_.Get(); }

HalfTimePopup* InGamePopups::HalfTime() const { return halfTimePopup_.Get(); }

bool InGamePopups::ShowChaseOffer(std::function<void()> next) {
    ChasePopup* popup = chasePopup_.Get();
    if (popup == nullptr) return false;
    // Init comes before push_back because it puts the popup's own first step into NextAction; the
    // round's continuation has to follow that step.
    popup->Init();
    popup->NextAction.push_back(std::move(next));
    popup->Owner()->SetActive(true);
    return true;
}

bool InGamePopups::ShowHalfTimeBreak() {
    HalfTimePopup* popup = halfTimePopup_.Get();
    if (popup == nullptr) return false;
    popup->Owner()->SetActive(true);
    popup->Init();
    return true;
}

int32_t RunningOrderId() {
    const InGameModel* model = InGameInstance::Model();
    return model != nullptr && model->StageOrderEntity ? model->StageOrderEntity->Id : 0;
}

void ShowRoundPopupInterstitial(InterstitialType type, std::function<void()> goOn) {
    struct Pending {
        bool done = false;
        Subscription escapeTimer;
    };
    // Shared, because `once` is copied into the ad callbacks and the timer; a flag held by value
    // would let each copy run goOn.
    auto pending = std::make_shared<Pending>();
    InGamePresenter* presenter = InGameInstance::Presenter();
    const Ref<InGameView> view(presenter != nullptr ? presenter->View() : nullptr);
    auto once = [pending, view, goOn = std::move(goOn)] {
        if (pending->done) return;
        // Set before goOn runs, so a callback arriving during it does nothing. Disposing of the
        // timer keeps the escape button from appearing after the ad is over.
        pending->done = true;
        pending->escapeTimer.Dispose();
        if (InGameView* v = view.Get()) v->SetInterstitialEscapeButtonActive(false);
        if (goOn) goOn();
    };
    const float delay = Service::Param().GetParam("show_ad_cancel_button_time");
    // Started before the ad is requested, so an ad that reports back at once finds the timer
    // already stored and can stop it.
    pending->escapeTimer = Timer(delay, TimeKind::Real).Subscribe([view, once](auto) {
        if (InGameView* v = view.Get()) {
            v->SetInterstitialCancelEvent(once);
            v->SetInterstitialEscapeButtonActive(true);
        }
    });
    if (presenter != nullptr) pending->escapeTimer.AddTo(*presenter);
    // Read now rather than in the callback, so the event names the order of the round that asked
    // for the ad.
    const int32_t orderId = RunningOrderId();
    Service::Ad().ShowFullScreenAd(once, once, [type, orderId] { Service::Analytics().SendInterstitialType(type, orderId); });
}

}  // namespace quill
