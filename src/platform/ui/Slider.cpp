/*
 * Keeps a value within a range and shows it through the anchors of the fill and the handle. A
 * pointer position becomes a fraction of the slider's own rectangle and goes through SetValue,
 * which clamps, stores, updates the anchors and then notifies. Changing the range or the
 * whole-number switch sends the current value down the same path, so that can notify too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace quill {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::Clamp(float value) const {
    // NaN and both infinities become the minimum, so even positive infinity does not end up at
    // max_.
    if (!std::isfinite(value)) value = min_;
    value = Mathf::Clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float clamped = Clamp(value);
    // Compared after clamping, so dragging on beyond an end does not notify again.
    if (clamped == value_) return;
    SetValueWithoutNotify(clamped);
    onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateVisuals();
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnPointerMove(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::SetFromPointer(Vector2 screenPosition) {
    const RectTransform* rect = Owner() != nullptr ? Owner()->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !rect->HasLayout()) return;
    // Undoing the whole transform lets a rotated or scaled slider be read along its own axis.
    const Vector2 local = rect->LocalToScreen().Inverse().Apply(screenPosition);
    const Rect r = rect->LocalRect();
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    // In a rectangle starting at x -100 and 200 wide, a local x of 50 gives 0.75; the reversal
    // below turns that into 0.25 for RightToLeft.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    // Replaces the coordinate on the slider's axis and keeps the other, so anchors across the
    // slider stay as they were set.
    const auto along = [&](Vector2 v, float value) {
        if (horizontal) v.x = value;
        else v.y = value;
        return v;
    };
    if (RectTransform* fill = fill_.Get()) {
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, with the handle at 0.7.
        fill->SetAnchorMin(along(fill->AnchorMin(), reversed ? 1 - t : 0));
        fill->SetAnchorMax(along(fill->AnchorMax(), reversed ? 1 : t));
    }
    if (RectTransform* handle = handle_.Get()) {
        const float at = reversed ? 1 - t : t;
        handle->SetAnchorMin(along(handle->AnchorMin(), at));
        handle->SetAnchorMax(along(handle->AnchorMax(), at));
    }
}

void Slider::RemapReferences(const RefMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fill_);
    map.Remap(handle_);
}

}  // namespace quill
