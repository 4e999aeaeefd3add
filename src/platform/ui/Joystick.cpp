/*
 * Turns one finger's position into a stick direction and moves the background and handle to match.
 * A press records the finger and the centre, then runs through the move code; moves from that
 * finger update the direction, and release, cancel or disable resets it to zero. Positions are
 * worked out in the touch area's local space, so a press does nothing until the area has been laid
 * out.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/SceneObject.h"

namespace quill {

bool Joystick::ToLocal(Vector2 screen, Vector2& local) const {
    const RectTransform* area = Owner() != nullptr ? Owner()->GetComponent<RectTransform>() : nullptr;
    if (area == nullptr || !area->HasLayout()) return false;
    local = area->LocalToScreen().Inverse().Apply(screen);
    return true;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held_) return;
    Vector2 local;
    if (!ToLocal(e.position, local)) return;
    held_ = true;
    pointerId_ = e.pointerId;
    const RectTransform* area = Owner()->GetComponent<RectTransform>();
    RectTransform* bg = background_.Get();
    if (mode_ == JoystickMode::Floating) {
        centre_ = local;
        if (bg != nullptr) bg->SetPivotPositionIn(area->LocalRect(), centre_);
    } else {
        // A fixed stick's centre is where the background's pivot rests: its anchor point plus its
        // anchored position.
        centre_ = bg != nullptr ? bg->AnchorReferenceIn(area->LocalRect()) + bg->AnchoredPosition() : Vector2();
    }
    if (bg != nullptr) bg->Owner()->SetActive(true);
    // Handles the press as a first move, so a fixed stick touched off centre steers at once, while
    // a floating one starts at zero.
    OnPointerMove(e);
}

void Joystick::OnPointerMove(const PointerEventData& e) {
    if (!held_ || e.pointerId != pointerId_) return;
    Vector2 local;
    if (!ToLocal(e.position, local)) return;
    Vector2 offset = (local - centre_) / radius_;
    const float length = offset.Magnitude();
    // With radius 100, an offset of (300, 400) becomes (3, 4), length 5, and is shortened to (0.6,
    // 0.8).
    if (length > 1) offset = offset / length;
    // The dead zone cuts off without rescaling: with a zone of 0.2, a length of 0.3 stays 0.3.
    direction_ = length <= deadZone_ || length < 1e-6f ? Vector2() : offset;
    PlaceHandle();
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Release();
}

void Joystick::Release() {
    held_ = false;
    pointerId_ = -1;
    direction_ = {};
    // Needs the direction already zeroed, which puts the handle back at the centre.
    PlaceHandle();
    ShowReleased();
}

void Joystick::ShowReleased() {
    if (held_ || !hideWhenReleased_ || mode_ != JoystickMode::Floating) return;
    if (RectTransform* bg = background_.Get()) bg->Owner()->SetActive(false);
}

void Joystick::PlaceHandle() {
    // The handle is a child of the background when there is one, else of the touch area.
    RectTransform* handle = handle_.Get();
    if (handle == nullptr) return;
    const RectTransform* bg = background_.Get();
    if (bg != nullptr && handle->Owner()->Parent() == bg->Owner()) {
        handle->SetPivotPositionIn(bg->LocalRect(), direction_ * radius_);  // the background's pivot is the centre
    } else if (const RectTransform* area = Owner()->GetComponent<RectTransform>()) {
        handle->SetPivotPositionIn(area->LocalRect(), centre_ + direction_ * radius_);
    }
}

void Joystick::RemapReferences(const RefMap& map) {
    map.Remap(background_);
    map.Remap(handle_);
}

}  // namespace quill
