#pragma once
// The screen the game draws to: its size in pixels and its safe area. The window backend sets
// it when the window opens or changes size; headless runs keep the default, the 640 x 1136
// portrait screen the UI is laid out for. One per world (World::System<ScreenState>).
//
// Screen coordinates are pixels with the origin at the bottom-left corner and y up, like the
// pointer positions of the input layer; FromWindowPixels converts a window's top-left ones.

#include "platform/core/Math.h"

namespace quill {

class World;

struct ScreenRect {
    float x = 0, y = 0;            // bottom-left corner, pixels
    float width = 0, height = 0;   // size, pixels

    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const ScreenRect&) const = default;
};

class ScreenState {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 1136;

    explicit ScreenState(World&) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Sets the size (at least 1 x 1); a safe area that was never set follows the whole screen.
    void SetSize(int width, int height);
    // The part of the screen free of notches and rounded corners; the whole screen by default.
    ScreenRect SafeArea() const;
    void SetSafeArea(ScreenRect area);
    void ClearSafeArea() { hasSafeArea_ = false; }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool hasSafeArea_ = false;
    ScreenRect safeArea_;
};

// ---- Shorthands on the current world -------------------------------------------------------
namespace Screen {
int Width();
int Height();
ScreenRect SafeArea();
void SetSize(int width, int height);
// A window position (origin top-left, y down) as a screen position (origin bottom-left, y up).
Vector2 FromWindowPixels(float x, float y);
}  // namespace Screen

}  // namespace quill
