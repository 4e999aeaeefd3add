#pragma once
// Selectable: the base of the controls a player presses (Button, Toggle, Slider, InputField).
// Interactable can be switched off; an opacity group above it with Interactable false locks
// it too. A non-interactable control still catches touches (its graphic blocks what lies
// behind it) but does nothing with them.
//
// TargetGraphic is tinted with the colour of the control's state (normal, pressed, disabled)
// when the control has colour tints on.

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"

namespace quill {

class Selectable : public PointerTarget {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const override { return interactable_ && PointerTarget::IsInteractable(); }
    bool IsPressed() const { return pressed_; }

    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    // The tint the target graphic is drawn with now (white when tints are off).
    Color StateTint() const;
    bool ColorTints() const { return colorTints_; }
    void SetColorTints(bool on) { colorTints_ = on; }

    void OnPointerDown(const PointerEventData& e) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData& e) override { pressed_ = false; }
    void OnPointerCancel() override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }
    void RemapReferences(const RefMap& map) override { map.Remap(targetGraphic_); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool colorTints_ = true;
    Ref<Graphic> targetGraphic_;
};

}  // namespace quill
