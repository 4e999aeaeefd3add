#pragma once
// Joystick: the on-screen stick. Only the finger that took it steers it; other fingers on the
// area are ignored until it is released.
// It lives on a touch area (a RectTransform with a graphic that
// catches touches). A floating stick appears where the finger lands; a fixed one stays where
// it is laid out. Dragging gives a 2D direction: the offset from the centre divided by the
// stick's radius, at most length 1, zero inside the dead zone; releasing gives zero.
//
// Background and Handle (optional) are moved to show the stick: the background to the centre,
// the handle to centre + direction x radius. HideWhenReleased hides the background while the
// stick is not held (floating sticks only).

#include "platform/core/Ref.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace quill {

enum class JoystickMode { Floating, Fixed };

class Joystick final : public PointerTarget {
    QUILL_COMPONENT(Joystick)
public:
    Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool IsHeld() const { return held_; }

    JoystickMode Mode() const { return mode_; }
    void SetMode(JoystickMode mode) { mode_ = mode; }
    float Radius() const { return radius_; }               // canvas units
    void SetRadius(float radius) { radius_ = radius > 0 ? radius : 1.0f; }
    float DeadZone() const { return deadZone_; }           // 0..1 of the radius
    void SetDeadZone(float zone) { deadZone_ = Mathf::Clamp01(zone); }
    void SetBackground(RectTransform* background) { background_ = background; ShowReleased(); }
    void SetHandle(RectTransform* handle) { handle_ = handle; }
    bool HideWhenReleased() const { return hideWhenReleased_; }
    void SetHideWhenReleased(bool hide) { hideWhenReleased_ = hide; ShowReleased(); }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerCancel() override { Release(); }
    void OnDisable() override { Release(); }
    void RemapReferences(const RefMap& map) override;

private:
    void Release();
    void ShowReleased();
    // A screen point in the touch area's local space (canvas units, pivot at the origin).
    bool ToLocal(Vector2 screen, Vector2& local) const;
    void PlaceHandle();

    Vector2 direction_;
    bool held_ = false;
    int pointerId_ = -1;                   // the finger holding the stick
    Vector2 centre_;                       // local space of the touch area
    JoystickMode mode_ = JoystickMode::Floating;
    float radius_ = 100;
    float deadZone_ = 0;
    bool hideWhenReleased_ = false;
    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
};

}  // namespace quill
