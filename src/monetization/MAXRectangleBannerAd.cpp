/*
 * Creates, shows and hides the rectangle banner through the mediation SDK, with IsShow recording
 * whether it is up.
 */
#include "monetization/MAXRectangleBannerAd.h"

namespace quill {

void MAXRectangleBannerAd::LoadAd(const std::string& adUnitId, BannerPosition position) {
    AdUnitId = adUnitId;
    if (sdk_ != nullptr) sdk_->CreateRectangleBanner(AdUnitId, position);
}

bool MAXRectangleBannerAd::Show() {
    Run(WillShow);
    if (sdk_ != nullptr) sdk_->ShowRectangleBanner(AdUnitId);
    IsShow = true;
    return true;
}

void MAXRectangleBannerAd::Hide() {
    // Without a preceding Show there is nothing to hide.
    if (!IsShow) return;
    if (sdk_ != nullptr) sdk_->HideRectangleBanner(AdUnitId);
    IsShow = false;
}

}  // namespace quill
