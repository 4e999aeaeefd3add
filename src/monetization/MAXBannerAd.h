#pragma once
// MAXBannerAd: the bottom banner. It is switched on by the balancing value
// "max_banner_ad_enabled" = 1, read once when the unit is made; switched off, every operation
// does nothing and Show reports false.

#include "monetization/VelAbstractAd.h"
#include "platform/sdk/AdMediationSdk.h"

namespace quill {

class MAXBannerAd final : public VelAbstractAd {
public:
    MAXBannerAd(AdMediationSdk* sdk, AnalyticsService* analytics, bool isMasterEnabled)
        : VelAbstractAd(sdk, analytics), isMasterEnabled_(isMasterEnabled) {}
    ~MAXBannerAd() override { DisposeAd(); }

    // Stores the id and creates the banner at `position`.
    void LoadAd(const std::string& adUnitId, BannerPosition position);
    bool Show() override;            // WillShow, show the banner, IsShow, true
    void Hide() override;            // if shown: hide it, not IsShow
    void DisposeAd() override {}
    bool IsMasterEnabled() override { return isMasterEnabled_; }
    std::string LogTag() const override { return "[MAXBannerAd][" + AdUnitId + "] "; }

private:
    bool isMasterEnabled_;
};

}  // namespace quill
