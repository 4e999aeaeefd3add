/*
 * Holds a page position that changes through SetPosition alone, which clamps it and notifies
 * listeners. A press stops any running ease and notes where the drag began; drags shift the
 * position directly, and Settle picks a whole page and starts an ease that Update carries out.
 */
#include "platform/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace quill {

void Scroller::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    // Clamps again: position 4 with the count cut to 3 becomes 2, and listeners hear of it.
    SetPosition(position_);
}

void Scroller::SetPosition(float position) {
    const float clamped = Mathf::Clamp(position, 0.0f, MaxPosition());
    if (clamped == position_) return;
    position_ = clamped;
    // These listeners run before selected_ is updated.
    onValueChanged_.Invoke(position_);
    const int nearest = static_cast<int>(std::lround(position_));
    if (nearest != selected_) {
        selected_ = nearest;
        onSelectionChanged_.Invoke(selected_);
    }
}

void Scroller::JumpTo(int page) {
    animating_ = false;
    SetPosition(static_cast<float>(page));
}

void Scroller::ScrollTo(int page, float seconds) {
    const float target = Mathf::Clamp(static_cast<float>(page), 0.0f, MaxPosition());
    if (seconds <= 0) {
        JumpTo(page);
        return;
    }
    animating_ = true;
    from_ = position_;
    to_ = target;
    elapsed_ = 0;
    // Positive here, so Update does not divide by zero.
    duration_ = seconds;
}

void Scroller::Update() {
    if (!animating_ || dragging_) return;
    elapsed_ += Time::UnscaledDeltaTime();
    const float t = Mathf::Clamp01(elapsed_ / duration_);
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out: quick start, soft landing
    // Cleared before SetPosition, so a listener that calls ScrollTo on the last step keeps its new
    // ease.
    if (t >= 1) animating_ = false;
    SetPosition(from_ + (to_ - from_) * eased);
}

void Scroller::OnPointerDown(const PointerEventData& e) {
    animating_ = false;
    dragging_ = true;
    dragStart_ = position_;
}

void Scroller::DragBy(const PointerEventData& e) {
    if (!dragging_) return;
    const float scale = e.scaleFactor > 0 ? e.scaleFactor : 1.0f;
    const float pixels = axis_ == ScrollAxis::Horizontal ? -e.delta.x : e.delta.y;
    // With pages of 640 units at scale 2, dragging 320 pixels left adds 0.25.
    SetPosition(position_ + pixels / (scale * pageSize_));
}

void Scroller::Settle() {
    // A second release call for the same drag does nothing.
    if (!dragging_) return;
    dragging_ = false;
    const float moved = position_ - dragStart_;
    int target = static_cast<int>(std::lround(position_));
    const int start = static_cast<int>(std::lround(dragStart_));
    // From page 2 with a fraction of 0.15, releasing at 2.2 goes to 3, while 2.1 returns to 2.
    if (target == start && std::fabs(moved) > flickFraction_) target += moved > 0 ? 1 : -1;
    target = std::clamp(target, 0, std::max(0, totalCount_ - 1));
    ScrollTo(target, snapSeconds_);
}

}  // namespace quill
