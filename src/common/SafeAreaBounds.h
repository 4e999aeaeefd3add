#pragma once
// SafeAreaBounds: keeps an interface rectangle inside the screen's safe area (clear of notches
// and rounded corners), ignoring an inset of up to 41 pixels at the top. When its object wakes
// it remembers the object's own rectangle as `target` and applies the area once.
//
//   target           the RectTransform of the object that carries the component
//   ApplySafeArea    clamps the target's anchors into the current screen's safe area
//   SafeAnchors      the same rule on plain values (a ScreenRect: pixels from the bottom-left)

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Screen.h"  // ScreenRect: pixels from the bottom-left corner

namespace quill {

class RectTransform;

// The anchors of a UI rectangle, as fractions 0..1 of its parent.
struct RectAnchors {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 1.0f;
    float maxY = 1.0f;

    bool operator==(const RectAnchors&) const = default;
};

class SafeAreaBounds final : public Component {
    QUILL_COMPONENT(SafeAreaBounds)
public:
    // The top inset ignored, in pixels.
    static constexpr float kIgnoredTopInset = 41.0f;

    Ref<RectTransform> target;   // looked up on the same object when it wakes

    // The anchors clamped into the safe area (its height grown by 41 pixels) of a screen of
    // the given size; unchanged when the screen has no size.
    static RectAnchors SafeAnchors(RectAnchors anchors, ScreenRect safeArea, float screenWidth, float screenHeight);

    // Clamps the target's anchors into the current screen's safe area (nothing without a target).
    void ApplySafeArea();

    void Awake() override;
    void RemapReferences(const RefMap& map) override { map.Remap(target); }
};

}  // namespace quill
