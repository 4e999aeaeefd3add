#pragma once
// MAXInterstitialAd: the interstitial unit. It loads at once, reloads after every close or
// failed display, and retries failed loads after 2, 4, 8, 16, 32 and then 64 s (game time),
// reporting each failure to analytics with its count.

#include "monetization/VelAbstractAd.h"

namespace quill {

struct AdEvent;

class MAXInterstitialAd final : public VelAbstractAd {
public:
    using VelAbstractAd::VelAbstractAd;
    ~MAXInterstitialAd() override { DisposeAd(); }

    int retryAttempt = 0;            // consecutive load failures

    // Stores the id, subscribes the six interstitial events (once) and loads.
    void LoadAd(const std::string& adUnitId);
    // Asks the SDK to load and sends "LoadInterstitial".
    void LoadInterstitial();

    // False when the SDK has no ad ready; otherwise WillShow, "Ads:Interstitial", show, true.
    bool Show() override;
    void Hide() override { DisposeAd(); }
    void DisposeAd() override {}
    std::string LogTag() const override { return "[MAXInterstitialAd][" + AdUnitId + "] "; }

private:
    void OnAdLoadedEvent(const AdEvent& event);
    void OnAdLoadFailedEvent(const AdEvent& event);
    void OnAdDisplayFailedEvent(const AdEvent& event);
    void OnAdHiddenEvent(const AdEvent& event);

    bool subscribed_ = false;
};

}  // namespace quill
