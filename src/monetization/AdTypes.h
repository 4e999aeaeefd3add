#pragma once
// The names of ad places and kinds. AdsType is the argument of the analytics event for a shown
// ad; InterstitialType tells analytics where an interstitial was shown; AdZone names the places
// of the banners.

namespace quill {

enum class AdZone { BannerFooter = 0, RectPause = 1, RectGameOver = 2 };
enum class AdsType { None = 0, Reward = 1, Interstitial = 2, Banner = 3, Rectangle = 4 };
enum class InterstitialType { Result = 0, InGame = 1, Home = 2, HalfTime = 3, Start = 4 };

const char* AdsTypeName(AdsType type);
const char* InterstitialTypeName(InterstitialType type);

}  // namespace quill
