/*
 * Moves a virtual camera's own transform towards its targets and reports the result as a state
 * that can be blended. UpdateCamera runs the body stage, then the aim stage; both read
 * previousStateValid_, which decides between jumping to the goal and closing the share of the gap
 * that DampFraction gives. Enabling registers the camera and clears that flag, so the first update
 * afterwards jumps.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraRegistry.h"
#include "platform/core/Transform.h"

namespace quill {

namespace {
// ln(100): after the damping time only 1 % of a gap is left.
constexpr float kResidualLog = 4.605170186f;
}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    const float w = Mathf::Clamp01(t);
    return {Vector3::Lerp(a.position, b.position, w), Quaternion::Slerp(a.rotation, b.rotation, w),
            Mathf::Lerp(a.fieldOfView, b.fieldOfView, w)};
}

float DampFraction(float dampingTime, float deltaTime) {
    if (dampingTime <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // Exponential decay makes the result independent of how time is split into frames: with a
    // damping time of 1 s, a 0.5 s frame closes 90 % of the gap, and two of them leave 10 % of 10
    // %, the same 1 % as a single 1 s frame.
    return 1.0f - std::exp(-kResidualLog * deltaTime / dampingTime);
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    // The body goes first because the aim direction is measured from the position it sets.
    UpdateBody(deltaTime);
    UpdateAim(deltaTime);
    // Set after both stages, since each reads it. It is set even without targets, so a target
    // assigned later is approached with damping.
    previousStateValid_ = true;
}

void VirtualCamera::UpdateBody(float deltaTime) {
    const Transform* target = follow.Get();
    if (!followEnabled || target == nullptr) return;
    Transform* self = GetTransform();
    Vector3 offset = followOffset;
    if (followSpace == FollowSpace::TargetYaw)
        offset = Quaternion::Euler(0, target->EulerAngles().y, 0) * followOffset;
    const Vector3 desired = target->Position() + offset;
    if (!previousStateValid_) {
        self->SetPosition(desired);
        return;
    }
    Vector3 position = self->Position();
    position.x += (desired.x - position.x) * DampFraction(followDamping.x, deltaTime);
    position.y += (desired.y - position.y) * DampFraction(followDamping.y, deltaTime);
    position.z += (desired.z - position.z) * DampFraction(followDamping.z, deltaTime);
    self->SetPosition(position);
}

void VirtualCamera::UpdateAim(float deltaTime) {
    const Transform* target = lookAt.Get();
    if (!aimEnabled || target == nullptr) return;
    Transform* self = GetTransform();
    const Vector3 toAim = target->Position() + aimOffset - self->Position();
    if (toAim.SqrMagnitude() < 1e-8f) return;  // standing on the aim point: no direction to face
    const Quaternion desired = Quaternion::LookRotation(toAim);
    if (!previousStateValid_ || aimDamping <= 0.0f) {
        self->SetRotation(desired);
        return;
    }
    self->SetRotation(Quaternion::Slerp(self->Rotation(), desired, DampFraction(aimDamping, deltaTime)));
}

CameraState VirtualCamera::State() const {
    const Transform* self = GetTransform();
    return {self->Position(), self->Rotation(), fieldOfView};
}

void VirtualCamera::RemapReferences(const RefMap& map) {
    map.Remap(follow);
    map.Remap(lookAt);
}

void VirtualCamera::OnEnable() {
    activationStamp_ = CameraRegistry::Current().Add(this);
    SnapOnNextUpdate();
}

void VirtualCamera::OnDisable() {
    if (CameraRegistry* registry = CameraRegistry::Find()) registry->Remove(this);
}

}  // namespace quill
