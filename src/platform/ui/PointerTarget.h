#pragma once
// PointerTarget: a UI component that receives the pointer — controls (Selectable and its
// kinds), scroll views and the joystick. UiSystem routes each touch to the nearest target on
// or above the graphic the touch hit:
//   down    OnPointerDown, if the target is interactable
//   move    OnPointerMove for the pressed target; past the drag threshold a target that does
//           not drag hands the gesture to the nearest dragging target above it (a button in
//           a scroll view: the view scrolls and the button is not clicked)
//   up      OnPointerUp; OnPointerClick too when the release is over the same target, no drag
//           took the gesture away and the target is still interactable

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quill {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;          // screen pixels, origin bottom-left
    Vector2 pressPosition;     // where the gesture started
    Vector2 delta;             // movement since the last event of this pointer, pixels
    float scaleFactor = 1;     // canvas units to pixels of the target's canvas
};

class PointerTarget : public Component {
public:
    // Whether the target takes pointer events now (controls: interactable and not locked by
    // an opacity group).
    virtual bool IsInteractable() const;
    // Whether the target takes drags (scroll views, sliders, the joystick).
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnPointerMove(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    virtual void OnPointerClick(const PointerEventData& e) {}
    // The gesture went to another target (a drag) or the pointer was lost.
    virtual void OnPointerCancel() {}
    // Drags handed over from a target below.
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace quill
