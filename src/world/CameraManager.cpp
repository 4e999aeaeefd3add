/*
 * Copies balancing values into the round's cameras and times the one-off end of the play camera's
 * aim. Init stores the frame for that in aimOffFrame_, and Update waits for it, switches the aim
 * off and goes idle again. Cameras whose reference is empty are skipped.
 */
#include "world/CameraManager.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quill {

namespace {
const Vector3 kInsideReadyPosition{-4.3f, 15.6f, -13.3f};
const Vector3 kInsideReadyEuler{42.4f, 31.0f, -3.0f};

Vector3 ParamVector(const ParameterService& param, const char* x, const char* y, const char* z) {
    return {param.GetParam(x), param.GetParam(y), param.GetParam(z)};
}
}  // namespace

Routine CameraManager::Init(const ParameterService& param) {
    if (VirtualCamera* playing = PlayingCam.Get()) {
        playing->followOffset = ParamVector(param, "playing_cam_offset_x", "playing_cam_offset_y", "playing_cam_offset_z");
        playing->followDamping =
            ParamVector(param, "camera_follow_damping_x", "camera_follow_damping_y", "camera_follow_damping_z");
        playing->aimOffset = {0, param.GetParam("playing_cam_aim_offset_y"), 0};
        // The frame after the one in which the camera aims: this frame when called inside one,
        // else the first frame to come.
        const long long aimingFrame = Time::FrameCount() + (World::Current().InFrame() ? 0 : 1);
        // Called inside frame 10, the camera aims in frame 10 and stops in 11; called between
        // frames with the count at 10, it aims in 11 and stops in 12.
        aimOffFrame_ = aimingFrame + 1;
    }
    if (VirtualCamera* gimmickJump = GimmickJumpCam.Get())
        gimmickJump->followOffset =
            ParamVector(param, "gimmick_jump_cam_offset_x", "gimmick_jump_cam_offset_y", "gimmick_jump_cam_offset_z");
    co_return;
}

void CameraManager::SetReadyCamToInsidePos() {
    if (VirtualCamera* ready = ReadyCam.Get())
        ready->GetTransform()->SetPositionAndRotation(kInsideReadyPosition, Quaternion::Euler(kInsideReadyEuler));
}

void CameraManager::Update() {
    // A negative value means no switch is pending. Comparing with "less than" rather than equality
    // still catches the switch if the exact frame was missed.
    if (aimOffFrame_ < 0 || Time::FrameCount() < aimOffFrame_) return;
    aimOffFrame_ = -1;
    if (VirtualCamera* playing = PlayingCam.Get()) playing->aimEnabled = false;
}

// A camera reference added to the class must be added here too. GimmickPanelCam is remapped apart
// because its Ref has another type and does not fit the list.
void CameraManager::RemapReferences(const RefMap& map) {
    for (Ref<VirtualCamera>* camera : {&ReadyCam, &StartWaitCam, &PlayingCam, &GimmickJumpCam, &FinishCam, &LoseCam,
                                       &HalfTimeCam, &NewReadyCam})
        map.Remap(*camera);
    map.Remap(GimmickPanelCam);
}

}  // namespace quill
