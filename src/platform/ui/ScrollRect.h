#pragma once
// ScrollRect (scroll view): a viewport through which a larger Content rect is dragged. The
// content stays inside the viewport's edges on the scrolled axes (clamped movement); content
// smaller than the viewport rests at its top-left. Buttons inside can still be tapped: a press
// that moves past the drag threshold scrolls instead of clicking. Give the viewport a
// RectMask2D to clip the content.
//
// Normalised positions: horizontal 0 = left edge shown, 1 = right; vertical 0 = bottom, 1 = top.

#include "platform/core/Ref.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class ScrollRect final : public PointerTarget {
    QUILL_COMPONENT(ScrollRect)
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const;                     // the set viewport, else this object's rect
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }

    // Positions read and set against the last layout.
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    // Moves the content by `pixels` on the scrolled axes, kept inside the viewport.
    void ScrollBy(Vector2 pixels);

    bool HandlesDrag() const override { return true; }
    void OnPointerMove(const PointerEventData& e) override { ScrollBy(e.delta); }
    void OnDrag(const PointerEventData& e) override { ScrollBy(e.delta); }
    void RemapReferences(const RefMap& map) override;

private:
    // The content's rect in pixels now (the last layout plus what was scrolled since).
    bool Rects(Rect& content, Rect& viewport) const;
    void MoveContent(Vector2 pixels);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    Vector2 scrolledSinceLayout_;                        // pixels
    uint64_t layoutStamp_ = 0;
};

}  // namespace quill
