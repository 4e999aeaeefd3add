#pragma once
// MAXRectangleBannerAd: the rectangle banner of the result screens; as the bottom banner, without
// its switch.

#include "monetization/VelAbstractAd.h"
#include "platform/sdk/AdMediationSdk.h"

namespace quill {

class MAXRectangleBannerAd final : public VelAbstractAd {
public:
    using VelAbstractAd::VelAbstractAd;
    ~MAXRectangleBannerAd() override { DisposeAd(); }

    void LoadAd(const std::string& adUnitId, BannerPosition position);
    bool Show() override;
    void Hide() override;
    void DisposeAd() override {}
    std::string LogTag() const override { return "[MAXRectangleBannerAd][" + AdUnitId + "] "; }
};

}  // namespace quill
