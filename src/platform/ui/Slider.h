#pragma once
// Slider: a value between MinValue and MaxValue (optionally whole numbers). Pressing or
// dragging sets it from where the pointer is along the slider's rectangle. The Fill rect
// stretches from the start to the value and the Handle rect sits at the value (their anchors
// along the slider's axis are set at every change).

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace quill {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
    QUILL_COMPONENT(Slider)
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);       // max below min is raised to min
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float Value() const { return value_; }
    void SetValue(float value);                // clamped (and rounded); notifies on change
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;             // 0..1 over the range
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction) { direction_ = direction; }
    void SetFillRect(RectTransform* fill) { fill_ = fill; UpdateVisuals(); }
    void SetHandleRect(RectTransform* handle) { handle_ = handle; UpdateVisuals(); }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void RemapReferences(const RefMap& map) override;

private:
    float Clamp(float value) const;
    void SetFromPointer(Vector2 screenPosition);
    void UpdateVisuals();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged_;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace quill
