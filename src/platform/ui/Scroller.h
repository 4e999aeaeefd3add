#pragma once
// Scroller: the engine of a paged scroll view. It holds a float Position over TotalCount pages
// (0 = the first page centred, 1 = the second, ...); dragging moves it by one page per
// PageSize canvas units along its axis, and releasing settles it on a whole page: the nearest,
// or the next one in the drag's direction when the drag went more than FlickFraction of a
// page but not past the middle. The view listening to OnValueChanged places its pages from
// the position; OnSelectionChanged tells the page that is now nearest.
//
//   pages      SetTotalCount / TotalCount / SelectedIndex
//   moving     JumpTo(page) at once / ScrollTo(page, seconds) eased, in real time
//   events     OnValueChanged(position) / OnSelectionChanged(page)
//
// Dragging left (horizontal) or up (vertical) moves to later pages. The position stays within
// 0 .. TotalCount - 1.

#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiEvent.h"

namespace quill {

enum class ScrollAxis { Horizontal, Vertical };

class Scroller final : public PointerTarget {
    QUILL_COMPONENT(Scroller)
public:
    // ---- Pages -----------------------------------------------------------------------------
    int TotalCount() const { return totalCount_; }
    void SetTotalCount(int count);                   // keeps the position inside the new range
    float Position() const { return position_; }
    int SelectedIndex() const { return selected_; }

    // ---- Moving ----------------------------------------------------------------------------
    void JumpTo(int page);
    void ScrollTo(int page, float seconds);
    bool IsMoving() const { return animating_; }

    // ---- Settings --------------------------------------------------------------------------
    ScrollAxis Axis() const { return axis_; }
    void SetAxis(ScrollAxis axis) { axis_ = axis; }
    float PageSize() const { return pageSize_; }       // canvas units per page
    void SetPageSize(float size) { pageSize_ = size > 0 ? size : 1.0f; }
    float SnapSeconds() const { return snapSeconds_; }
    void SetSnapSeconds(float seconds) { snapSeconds_ = seconds > 0 ? seconds : 0.0f; }
    float FlickFraction() const { return flickFraction_; }
    void SetFlickFraction(float fraction) { flickFraction_ = fraction; }

    // ---- Events ----------------------------------------------------------------------------
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }
    UiEvent<int>& OnSelectionChanged() { return onSelectionChanged_; }

    // ---- Pointer and frame -----------------------------------------------------------------
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override { DragBy(e); }
    void OnPointerUp(const PointerEventData& e) override { Settle(); }
    void OnPointerCancel() override { Settle(); }
    void OnBeginDrag(const PointerEventData& e) override { OnPointerDown(e); }
    void OnDrag(const PointerEventData& e) override { DragBy(e); }
    void OnEndDrag(const PointerEventData& e) override { Settle(); }
    void Update() override;

private:
    void DragBy(const PointerEventData& e);
    void Settle();
    void SetPosition(float position);
    float MaxPosition() const { return totalCount_ > 0 ? static_cast<float>(totalCount_ - 1) : 0.0f; }

    int totalCount_ = 0;
    float position_ = 0;
    int selected_ = 0;
    ScrollAxis axis_ = ScrollAxis::Horizontal;
    float pageSize_ = 640;
    float snapSeconds_ = 0.25f;
    float flickFraction_ = 0.15f;
    bool dragging_ = false;
    float dragStart_ = 0;
    bool animating_ = false;
    float from_ = 0, to_ = 0, elapsed_ = 0, duration_ = 0;
    UiEvent<float> onValueChanged_;
    UiEvent<int> onSelectionChanged_;
};

}  // namespace quill
