/*
 * Converts the safe area from pixels to fractions of the screen and clamps the four anchors into
 * them.
 */
#include "app/SafeAreaBounds.h"

#include <algorithm>

namespace quill::SafeAreaBounds {
namespace {

// std::clamp without its precondition: a low above the high gives the low.
float ClampInto(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

RectAnchors ApplySafeArea(RectAnchors target, PixelRect safeArea, float screenWidth, float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return target;
    const float lowX = safeArea.x / screenWidth;
    const float highX = (safeArea.x + safeArea.width) / screenWidth;
    const float lowY = safeArea.y / screenHeight;
    // On a screen 2000 high, a safe area from 0 to 1900 gives 1941 / 2000 = 0.9705 as the upper
    // limit; one reaching 1960 gives more than 1, which leaves a top anchor of 1 alone.
    const float highY = (safeArea.y + safeArea.height + kIgnoredTopInset) / screenHeight;
    target.minX = ClampInto(target.minX, lowX, highX);
    target.maxX = ClampInto(target.maxX, lowX, highX);
    target.minY = ClampInto(target.minY, lowY, highY);
    target.maxY = ClampInto(target.maxY, lowY, highY);
    return target;
}

}  // namespace quill::SafeAreaBounds
