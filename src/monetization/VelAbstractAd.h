#pragma once
// VelAbstractAd: the base of the four ad units (MAXInterstitialAd, MAXVideoAd, MAXBannerAd,
// MAXRectangleBannerAd). A unit wraps one ad unit of the ad SDK: it loads it, shows and hides
// it, and turns the SDK's events into the callbacks the ad service sets on it.
//
//   callbacks   OnLoaded, OnFailedToLoad, OnFailed (run once, then cleared), WillShow,
//               OnVideoAdSucceeded, OnVideoAdClosed, OnClosed (kept)
//   operations  Show, Hide, DisposeAd (each unit's own), OnApplicationPause, IsMasterEnabled
//   debug       LogTag() prefixes the unit's debug messages; they go to the debug sink when
//               one is set (SetDebugSink), else nowhere, as the game writes no log of its own
//
// A unit ends its SDK subscriptions and retry timers when it is destroyed, so a service that is
// rebuilt leaves no old unit answering the SDK's events.

#include <functional>
#include <string>

#include "platform/reactive/Subscription.h"

namespace quill {

class AdMediationSdk;
class AnalyticsService;

class VelAbstractAd {
public:
    using Callback = std::function<void()>;

    VelAbstractAd(AdMediationSdk* sdk, AnalyticsService* analytics) : sdk_(sdk), analytics_(analytics) {}
    virtual ~VelAbstractAd() = default;
    VelAbstractAd(const VelAbstractAd&) = delete;
    VelAbstractAd& operator=(const VelAbstractAd&) = delete;

    std::string AdUnitId;            // the SDK's ad unit id
    Callback OnLoaded;               // run once when an ad has loaded, then cleared
    Callback OnFailedToLoad;         // run once when loading failed, then cleared
    Callback WillShow;               // run just before an ad is shown
    Callback OnVideoAdSucceeded;     // rewarded video earned its reward
    Callback OnVideoAdClosed;        // rewarded video closed
    Callback OnFailed;               // the ad failed to display (run once, then cleared)
    Callback OnClosed;               // an interstitial closed
    bool IsShow = false;             // the unit is on screen

    virtual bool Show() = 0;
    virtual void Hide() = 0;
    virtual void DisposeAd() = 0;
    virtual void OnApplicationPause(bool paused) {}
    virtual bool IsMasterEnabled() { return true; }

    // "[<unit class>][<ad unit id>] "
    virtual std::string LogTag() const = 0;
    static void SetDebugSink(std::function<void(const std::string&)> sink);

protected:
    void DebugLog(const std::string& message) const;
    // Runs a run-once callback and clears it first (so it may set itself again).
    static void RunOnce(Callback& callback);
    static void Run(const Callback& callback) {
        if (callback) callback();
    }
    // An ad loaded: OnLoaded runs once, the failure count starts again.
    void LoadSucceeded(int& retryAttempt);
    // A load failed: the count goes up, `reload` is timed for the back-off delay (game time),
    // OnFailedToLoad runs once.
    void LoadFailed(int& retryAttempt, const std::string& why, std::function<void()> reload);

    AdMediationSdk* sdk_;
    AnalyticsService* analytics_;
    CompositeDisposable subscriptions_;   // SDK events and retry timers
};

// The retry delay after `retryAttempt` consecutive load failures: 2, 4, 8, 16, 32, then 64 s.
double LoadRetryDelaySeconds(int retryAttempt);

}  // namespace quill
