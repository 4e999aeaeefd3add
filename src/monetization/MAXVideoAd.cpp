/*
 * Keeps one rewarded video loaded and reports its outcome through callbacks. LoadAd subscribes to
 * the SDK's events and requests the first video; Show plays it when ready, and the result arrives
 * later through the handlers. The reward and the close are separate events with separate
 * callbacks, and the close or a failed display requests the next video.
 */
#include "monetization/MAXVideoAd.h"

#include "monetization/AnalyticsService.h"
#include "platform/sdk/AdMediationSdk.h"

namespace quill {

void MAXVideoAd::LoadAd(const std::string& adUnitId) {
    AdUnitId = adUnitId;
    if (sdk_ == nullptr) return;
    // The subscriptions live as long as the unit, so calling LoadAd again only changes the id and
    // loads; subscribing again would run the reward callback twice for one video.
    if (!subscribed_) {
        subscribed_ = true;
        FullscreenAdEvents& events = sdk_->RewardedEvents();
        const auto mine = [this](const AdEvent& e) { return e.adUnitId == AdUnitId; };
        subscriptions_.Add(events.OnAdLoadedEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdLoadedEvent(e); }));
        subscriptions_.Add(events.OnAdLoadFailedEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdLoadFailedEvent(e); }));
        subscriptions_.Add(events.OnAdDisplayedEvent.Where(mine).Subscribe([this] { DebugLog("displayed"); }));
        subscriptions_.Add(events.OnAdClickedEvent.Where(mine).Subscribe([this] { DebugLog("clicked"); }));
        subscriptions_.Add(events.OnAdRevenuePaidEvent.Where(mine).Subscribe([this] { DebugLog("revenue paid"); }));
        subscriptions_.Add(events.OnAdHiddenEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdHiddenEvent(e); }));
        subscriptions_.Add(events.OnAdDisplayFailedEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdDisplayFailedEvent(e); }));
        subscriptions_.Add(events.OnAdReceivedRewardEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdReceivedRewardEvent(e); }));
    }
    LoadRewardedAd();
}

void MAXVideoAd::LoadRewardedAd() {
    if (sdk_ != nullptr) sdk_->LoadRewardedAd(AdUnitId);
}

void MAXVideoAd::OnAdLoadedEvent(const AdEvent&) { LoadSucceeded(retryAttempt); }

void MAXVideoAd::OnAdLoadFailedEvent(const AdEvent& event) {
    // The retry goes through LoadRewardedAd, so it uses the unit id current at that moment.
    LoadFailed(retryAttempt, event.error.message, [this] { LoadRewardedAd(); });
}

bool MAXVideoAd::Show() {
    // Checked before WillShow, so a missing video triggers no callback and no analytics event.
    if (sdk_ == nullptr || !sdk_->IsRewardedAdReady(AdUnitId)) return false;
    Run(WillShow);
    if (analytics_ != nullptr) analytics_->SendShowAds(AdsType::Reward);
    sdk_->ShowRewardedAd(AdUnitId);
    IsShow = true;
    return true;
}

// The reward is granted from this event alone. Neither a true result from Show nor the hidden
// event means that the player earned it.
void MAXVideoAd::OnAdReceivedRewardEvent(const AdEvent&) {
    DebugLog("reward received");
    Run(OnVideoAdSucceeded);
}

void MAXVideoAd::OnAdHiddenEvent(const AdEvent&) {
    DebugLog("hidden");
    IsShow = false;
    // IsShow is already false here, so the callback sees the video as closed.
    Run(OnVideoAdClosed);
    LoadRewardedAd();
}

void MAXVideoAd::OnAdDisplayFailedEvent(const AdEvent& event) {
    // The video never came on screen: it is off again, and the failure callback (which gives
    // the sound back) runs, so a failed display does not leave the game muted.
    DebugLog("display failed (" + event.error.message + ")");
    IsShow = false;
    LoadRewardedAd();
    RunOnce(OnFailed);
}

}  // namespace quill
