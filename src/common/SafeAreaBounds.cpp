/*
 * Fits a rectangle to the safe area by turning its pixel edges into screen fractions and clamping
 * the anchors to them. Awake finds the RectTransform, then ApplySafeArea reads the screen, lets
 * SafeAnchors do the sums and writes the result back. Anchors are clamped from their current
 * values, so a later, larger area does not widen them again.
 */
#include "common/SafeAreaBounds.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"

namespace quill {
namespace {

// std::clamp without its precondition: a low above the high gives the low.
float ClampInto(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

RectAnchors SafeAreaBounds::SafeAnchors(RectAnchors anchors, ScreenRect safeArea, float screenWidth,
                                        float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return anchors;
    const float lowX = safeArea.x / screenWidth;
    const float highX = (safeArea.x + safeArea.width) / screenWidth;
    const float lowY = safeArea.y / screenHeight;
    // On a screen 1000 high with y 0, a safe height of 959 gives 1.0 and leaves a top anchor of 1
    // alone, while 900 gives 0.941.
    const float highY = (safeArea.y + safeArea.height + kIgnoredTopInset) / screenHeight;
    anchors.minX = ClampInto(anchors.minX, lowX, highX);
    anchors.maxX = ClampInto(anchors.maxX, lowX, highX);
    anchors.minY = ClampInto(anchors.minY, lowY, highY);
    anchors.maxY = ClampInto(anchors.maxY, lowY, highY);
    return anchors;
}

void SafeAreaBounds::ApplySafeArea() {
    RectTransform* rect = target.Get();
    if (rect == nullptr) return;
    const ScreenRect area = Screen::SafeArea();
    const RectAnchors before{rect->AnchorMin().x, rect->AnchorMin().y, rect->AnchorMax().x, rect->AnchorMax().y};
    const RectAnchors after = SafeAnchors(before, {area.x, area.y, area.width, area.height},
                                          static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    rect->SetAnchors({after.minX, after.minY}, {after.maxX, after.maxY});
}

void SafeAreaBounds::Awake() {
    // Must come before ApplySafeArea, which returns at once without a target.
    target = Owner()->GetComponent<RectTransform>();
    ApplySafeArea();
}

}  // namespace quill
