/*
 * Passes the banner calls on to the mediation SDK under the unit id stored by LoadAd, and tracks
 * in IsShow whether the banner is up.
 */
#include "monetization/MAXBannerAd.h"

namespace quill {

void MAXBannerAd::LoadAd(const std::string& adUnitId, BannerPosition position) {
    if (!isMasterEnabled_) return;
    AdUnitId = adUnitId;
    if (sdk_ != nullptr) sdk_->CreateBanner(AdUnitId, position);
}

bool MAXBannerAd::Show() {
    if (!isMasterEnabled_) return false;
    Run(WillShow);
    if (sdk_ != nullptr) sdk_->ShowBanner(AdUnitId);
    IsShow = true;
    return true;
}

void MAXBannerAd::Hide() {
    // With IsShow already false, a repeated Hide never reaches the SDK.
    if (!isMasterEnabled_ || !IsShow) return;
    if (sdk_ != nullptr) sdk_->HideBanner(AdUnitId);
    IsShow = false;
}

}  // namespace quill
