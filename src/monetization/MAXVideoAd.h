#pragma once
// MAXVideoAd: the rewarded-video unit. It loads at once, reloads after every close and every
// failed display, and retries failed loads after 2, 4, 8, 16, 32 and then 64 s (game time).

#include "monetization/VelAbstractAd.h"

namespace quill {

struct AdEvent;

class MAXVideoAd final : public VelAbstractAd {
public:
    using VelAbstractAd::VelAbstractAd;
    ~MAXVideoAd() override { DisposeAd(); }

    int retryAttempt = 0;            // consecutive load failures

    // Stores the id, subscribes the eight rewarded events (once) and loads.
    void LoadAd(const std::string& adUnitId);
    void LoadRewardedAd();

    // False when the SDK has no video ready; otherwise WillShow, "Ads:Reward", show, IsShow, true.
    bool Show() override;
    void Hide() override {}
    void DisposeAd() override {}
    std::string LogTag() const override { return "[MAXVideoAd][" + AdUnitId + "] "; }

private:
    void OnAdLoadedEvent(const AdEvent& event);
    void OnAdLoadFailedEvent(const AdEvent& event);
    void OnAdReceivedRewardEvent(const AdEvent& event);
    void OnAdHiddenEvent(const AdEvent& event);
    void OnAdDisplayFailedEvent(const AdEvent& event);

    bool subscribed_ = false;
};

}  // namespace quill
