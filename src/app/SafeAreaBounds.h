#pragma once
// Keeps an interface rectangle inside the screen's safe area (clear of notches and rounded
// corners), ignoring an inset of up to 41 pixels at the top. The UI component calls
// ApplySafeArea once when its object wakes, on the anchors of its own rectangle.

namespace quill {

// A rectangle in pixels from the bottom-left corner of the screen.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The anchors of a UI rectangle, as fractions 0..1 of its parent.
struct RectAnchors {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 1.0f;
    float maxY = 1.0f;

    bool operator==(const RectAnchors&) const = default;
};

namespace SafeAreaBounds {

// The top inset ignored, in pixels.
inline constexpr float kIgnoredTopInset = 41.0f;

// The anchors clamped into the safe area (its height grown by 41 pixels) of a screen of the
// given size; unchanged when the screen has no size.
RectAnchors ApplySafeArea(RectAnchors target, PixelRect safeArea, float screenWidth, float screenHeight);

}  // namespace SafeAreaBounds
}  // namespace quill
