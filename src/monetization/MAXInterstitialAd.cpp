/*
 * Keeps one full-screen ad loaded ahead of use. LoadAd hooks the SDK's events and starts the first
 * load; after that the handlers drive the cycle, with a failed load handed to LoadFailed and a
 * close or failed display requesting the next ad. Show uses an ad only when one is ready, and
 * IsShow then stays set until the hidden or display-failed event.
 */
#include "monetization/MAXInterstitialAd.h"

#include "monetization/AnalyticsService.h"
#include "platform/sdk/AdMediationSdk.h"

namespace quill {

void MAXInterstitialAd::LoadAd(const std::string& adUnitId) {
    AdUnitId = adUnitId;
    DisposeAd();
    if (sdk_ == nullptr) return;
    // A second set of subscriptions would run every handler twice per event.
    if (!subscribed_) {
        subscribed_ = true;
        FullscreenAdEvents& events = sdk_->InterstitialEvents();
        // AdUnitId is read when an event arrives, so a later LoadAd with another id redirects
        // these subscriptions without renewing them.
        const auto mine = [this](const AdEvent& e) { return e.adUnitId == AdUnitId; };
        subscriptions_.Add(events.OnAdLoadedEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdLoadedEvent(e); }));
        subscriptions_.Add(events.OnAdLoadFailedEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdLoadFailedEvent(e); }));
        subscriptions_.Add(events.OnAdDisplayedEvent.Where(mine).Subscribe([this] { DebugLog("displayed"); }));
        subscriptions_.Add(events.OnAdClickedEvent.Where(mine).Subscribe([this] { DebugLog("clicked"); }));
        subscriptions_.Add(events.OnAdHiddenEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdHiddenEvent(e); }));
        subscriptions_.Add(events.OnAdDisplayFailedEvent.Where(mine).Subscribe([this](const AdEvent& e) { OnAdDisplayFailedEvent(e); }));
    }
    LoadInterstitial();
}

void MAXInterstitialAd::LoadInterstitial() {
    if (sdk_ != nullptr) sdk_->LoadInterstitial(AdUnitId);
    if (analytics_ != nullptr) analytics_->SendEvent("LoadInterstitial");
}

void MAXInterstitialAd::OnAdLoadedEvent(const AdEvent&) { LoadSucceeded(retryAttempt); }

void MAXInterstitialAd::OnAdLoadFailedEvent(const AdEvent& event) {
    // The event text takes the counter as it stands after LoadFailed: 3 gives
    // "$InterstitialLoadFailed:3".
    LoadFailed(retryAttempt, event.error.message, [this] { LoadInterstitial(); });
    if (analytics_ != nullptr) analytics_->SendEvent("$InterstitialLoadFailed:" + std::to_string(retryAttempt));
}

bool MAXInterstitialAd::Show() {
    // On false no callback has run and none will follow, so the caller must carry on by itself.
    if (sdk_ == nullptr || !sdk_->IsInterstitialReady(AdUnitId)) return false;
    Run(WillShow);
    if (analytics_ != nullptr) analytics_->SendShowAds(AdsType::Interstitial);
    sdk_->ShowInterstitial(AdUnitId);
    IsShow = true;
    return true;
}

void MAXInterstitialAd::OnAdDisplayFailedEvent(const AdEvent& event) {
    DebugLog("display failed (" + event.error.message + ")");
    IsShow = false;
    LoadInterstitial();
    RunOnce(OnFailed);
    if (analytics_ != nullptr) analytics_->SendEvent("InterstitialDisplayFailed");
}

void MAXInterstitialAd::OnAdHiddenEvent(const AdEvent&) {
    DebugLog("hidden");
    IsShow = false;
    DisposeAd();
    LoadInterstitial();
    Run(OnClosed);
}

}  // namespace quill
