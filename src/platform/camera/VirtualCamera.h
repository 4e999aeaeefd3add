#pragma once
// VirtualCamera: one way of filming the scene, placed in the scene like any object. A
// CameraBrain on the main camera moves the real camera to the live virtual camera (the
// highest priority among the enabled ones) and blends when the live one changes.
//
// Each frame an enabled virtual camera runs two stages on its own transform:
//   body (follow)   moves to the follow target's position plus the follow offset; each world
//                   axis closes the gap with its own damping time (0 = locked on)
//   aim             turns to look at the look-at target's position plus the aim offset;
//                   switched off, the camera keeps the orientation it has
// Without a follow target the body stage leaves the position as placed; without a look-at
// target (or with aim off) the rotation stays as placed.
//
//   CameraState     what a virtual camera gives the real camera: position, rotation, lens
//   FollowSpace     whether the follow offset turns with the target's heading
//   DampFraction    the share of a remaining gap closed in one frame for a damping time

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quill {

class Transform;

// Position, rotation and lens of a camera at one moment.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;

    // The state a `t` of the way from `a` to `b` (0..1): positions and lenses linearly,
    // rotations along the shortest arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

enum class FollowSpace {
    World,      // the offset is in world axes (the camera keeps its heading when the target turns)
    TargetYaw,  // the offset turns with the target's heading (rotation about y only)
};

// The share (0..1) of the remaining gap that a damped value closes in `deltaTime` seconds when
// it takes about `dampingTime` seconds to close 99 % of a gap. 0 damping closes it at once; no
// time passing (time scale 0) closes nothing.
float DampFraction(float dampingTime, float deltaTime);

class VirtualCamera final : public Component {
    QUILL_COMPONENT(VirtualCamera)
public:
    // ---- Selection -------------------------------------------------------------------------
    int priority = 10;                              // the highest enabled one is live

    // ---- Targets ---------------------------------------------------------------------------
    Ref<Transform> follow;                          // what the body stage follows
    Ref<Transform> lookAt;                          // what the aim stage looks at

    // ---- Body (follow) ---------------------------------------------------------------------
    bool followEnabled = true;                      // off: the position stays as placed
    Vector3 followOffset{0, 5, -10};                // camera position relative to the target
    Vector3 followDamping{1, 1, 1};                 // seconds per world axis; 0 = locked on
    FollowSpace followSpace = FollowSpace::World;

    // ---- Aim -------------------------------------------------------------------------------
    bool aimEnabled = true;                         // off: keep the current orientation
    Vector3 aimOffset;                              // aim point relative to the target (world axes)
    float aimDamping = 0.0f;                        // seconds to turn onto the aim point; 0 = at once

    // ---- Lens ------------------------------------------------------------------------------
    float fieldOfView = 60.0f;                      // vertical, degrees

    // ---- Running (the brain calls these) ---------------------------------------------------
    // Runs the body and aim stages for a frame of `deltaTime` seconds.
    void UpdateCamera(float deltaTime);
    // The camera's state as of its last update (its transform and lens).
    CameraState State() const;
    // The next update places the camera without damping (done on every enable, so a camera
    // that goes live does not swing in from where it was left).
    void SnapOnNextUpdate() { previousStateValid_ = false; }
    // Larger for a camera enabled later; breaks ties between equal priorities.
    uint64_t ActivationStamp() const { return activationStamp_; }

    void RemapReferences(const RefMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateBody(float deltaTime);
    void UpdateAim(float deltaTime);

    bool previousStateValid_ = false;
    uint64_t activationStamp_ = 0;
};

}  // namespace quill
