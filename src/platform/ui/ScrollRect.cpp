/*
 * Turns drag deltas and normalised positions into shifts of the content's anchored position.
 * Scrolling and the position setters read both rectangles through Rects, work out the range the
 * content's minimum corner may take on an axis, and hand the difference to MoveContent. The
 * laid-out rectangles lag behind until the next layout, so MoveContent sums the pixels moved under
 * the current layout stamp and Rects adds that sum while the stamp still matches.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace quill {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return Owner() != nullptr ? Owner()->GetComponent<RectTransform>() : nullptr;
}

bool ScrollRect::Rects(Rect& content, Rect& viewport) const {
    const RectTransform* c = content_.Get();
    const RectTransform* v = Viewport();
    if (c == nullptr || v == nullptr || !c->HasLayout() || !v->HasLayout()) return false;
    content = c->ScreenRect();
    viewport = v->ScreenRect();
    const auto* system = World::Current().FindSystem<UiSystem>();
    // After a newer layout the rectangle itself is taken as current, and adding the sum would
    // count the same move twice.
    if (system != nullptr && system->LayoutStamp() == layoutStamp_) {
        content.x += scrolledSinceLayout_.x;
        content.y += scrolledSinceLayout_.y;
    }
    return true;
}

void ScrollRect::MoveContent(Vector2 pixels) {
    RectTransform* c = content_.Get();
    if (c == nullptr) return;
    const auto* system = World::Current().FindSystem<UiSystem>();
    const uint64_t stamp = system != nullptr ? system->LayoutStamp() : 0;
    // The first move after a new layout restarts the sum. Two moves of 10 pixels under one stamp
    // read back as 20.
    if (stamp != layoutStamp_) {
        layoutStamp_ = stamp;
        scrolledSinceLayout_ = {};
    }
    scrolledSinceLayout_ += pixels;
    // Pixels to the content's anchored position: through the parent's screen transform.
    Affine2 parentToScreen = Affine2::Scale(1, 1);
    // Without a laid-out parent rectangle the identity stays, and a pixel counts as one unit.
    if (const SceneObject* parent = c->Owner()->Parent())
        if (const auto* parentRect = parent->GetComponent<RectTransform>(); parentRect != nullptr && parentRect->HasLayout())
            parentToScreen = parentRect->LocalToScreen();
    // Under a parent scaled by 2, a move of 10 pixels changes the anchored position by 5.
    c->SetAnchoredPosition(c->AnchoredPosition() + parentToScreen.Inverse().ApplyVector(pixels));
}

namespace {

// Where the content's minimum corner may lie on one axis, `lo` to `hi`. Horizontally `hi`
// shows the left edge and `lo` the right; vertically `hi` shows the bottom and `lo` the top.
// Content smaller than the viewport has one place only (left, top).
struct AxisRange {
    float lo, hi;
};
AxisRange HorizontalRange(const Rect& content, const Rect& viewport) {
    // A viewport from x 100 to 400 with content 500 wide gives -100 to 100; content 200 wide gives
    // 100 for both ends.
    return {std::min(viewport.XMax() - content.width, viewport.x), viewport.x};
}
AxisRange VerticalRange(const Rect& content, const Rect& viewport) {
    const float top = viewport.YMax() - content.height;  // the content's top at the viewport's top
    // A viewport from y 0 to 300 with content 500 high gives -200 to 0; content 100 high gives 200
    // for both ends.
    return {top, std::max(top, viewport.y)};
}
// The normalised position: 0 at `hi`, 1 at `lo`.
float Fraction(const AxisRange& r, float at) { return r.hi > r.lo ? Mathf::Clamp01((r.hi - at) / (r.hi - r.lo)) : 0; }

}  // namespace

void ScrollRect::ScrollBy(Vector2 pixels) {
    Rect content, viewport;
    if (!Rects(content, viewport)) return;
    Vector2 move;
    if (horizontal_) {
        const AxisRange r = HorizontalRange(content, viewport);
        // The target is clamped, not the delta, so a drag past the edge is cut short: at 90 with
        // `hi` 100, a drag of 30 moves 10.
        move.x = Mathf::Clamp(content.x + pixels.x, r.lo, r.hi) - content.x;
    }
    if (vertical_) {
        const AxisRange r = VerticalRange(content, viewport);
        move.y = Mathf::Clamp(content.y + pixels.y, r.lo, r.hi) - content.y;
    }
    if (move.x != 0 || move.y != 0) MoveContent(move);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    Rect content, viewport;
    if (!Rects(content, viewport)) return 0;
    return Fraction(HorizontalRange(content, viewport), content.x);
}

float ScrollRect::VerticalNormalizedPosition() const {
    Rect content, viewport;
    if (!Rects(content, viewport)) return 1;
    const AxisRange r = VerticalRange(content, viewport);
    // Fraction gives 0 for an empty range, which would mean the bottom; content that fits rests at
    // the top, hence 1.
    return r.hi > r.lo ? Fraction(r, content.y) : 1;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Rect content, viewport;
    if (!Rects(content, viewport)) return;
    const AxisRange r = HorizontalRange(content, viewport);
    // With a range of -100 to 100, a value of 0.25 puts the left edge at 50. The horizontal_
    // switch is not consulted here, only in ScrollBy.
    MoveContent({r.hi - Mathf::Clamp01(value) * (r.hi - r.lo) - content.x, 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect content, viewport;
    if (!Rects(content, viewport)) return;
    const AxisRange r = VerticalRange(content, viewport);
    MoveContent({0, r.hi - Mathf::Clamp01(value) * (r.hi - r.lo) - content.y});
}

void ScrollRect::RemapReferences(const RefMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
}

}  // namespace quill
