/*
 * Keeps the screen size and optional safe area, and forwards the Screen shorthands to the current
 * world's ScreenState.
 */
#include "platform/input/Screen.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quill {

void ScreenState::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

ScreenRect ScreenState::SafeArea() const {
    // An area that was set is returned unchanged even after a resize; otherwise the rectangle is
    // built from the current size on each call.
    if (hasSafeArea_) return safeArea_;
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void ScreenState::SetSafeArea(ScreenRect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

namespace Screen {
int Width() { return World::Current().System<ScreenState>().Width(); }
int Height() { return World::Current().System<ScreenState>().Height(); }
ScreenRect SafeArea() { return World::Current().System<ScreenState>().SafeArea(); }
void SetSize(int width, int height) { World::Current().System<ScreenState>().SetSize(width, height); }
// Flips y: at height 1136, a window y of 100 becomes 1036.
Vector2 FromWindowPixels(float x, float y) { return {x, static_cast<float>(Height()) - y}; }
}  // namespace Screen

}  // namespace quill
