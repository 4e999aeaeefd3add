#include "monetization/MAXBannerAd.h"

namespace quill {

void MAXBannerAd::LoadAd(const std::string& adUnitId, BannerPosition position) {
    if (!_isMasterEnabled) return;
    AdUnitId = adUnitId;
    if (sdk_ != nullptr) sdk_->CreateBanner(AdUnitId, position);
}

bool MAXBannerAd::Show() {
    if (!_isMasterEnabled) return false;
    Run(WillShow);
    if (sdk_ != nullptr) sdk_->ShowBanner(AdUnitId);
    IsShow = true;
    return true;
}

void MAXBannerAd::Hide() {
    if (!_isMasterEnabled || !IsShow) return;
    if (sdk_ != nullptr) sdk_->HideBanner(AdUnitId);
    IsShow = false;
}

}  // namespace quill
