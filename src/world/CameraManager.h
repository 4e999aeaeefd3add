#pragma once
// CameraManager: the round's virtual cameras, one per situation. Exactly the cameras that
// should be live are active; the brain on the main camera films the live one. The manager
// sets up the play and gimmick-jump cameras from balancing values and moves the home camera
// for indoor courses. A scene singleton of the game scene.
//
//   cameras     ReadyCam ... NewReadyCam, GimmickPanelCam (set up in the scene)
//   set-up      Init (play and gimmick-jump cameras), SetReadyCamToInsidePos (indoor home view)

#include "common/SceneSingleton.h"
#include "platform/routine/Routine.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Ref.h"

namespace quill {

class ParameterService;
class SceneObject;

class CameraManager final : public SceneSingleton<CameraManager> {
    QUILL_COMPONENT(CameraManager)
public:
    // ---- Cameras (who switches them: see each) ---------------------------------------------
    Ref<VirtualCamera> ReadyCam;        // home view under the old home screen
    Ref<VirtualCamera> StartWaitCam;    // round start, before play
    Ref<VirtualCamera> PlayingCam;      // while playing
    Ref<VirtualCamera> GimmickJumpCam;  // during a gimmick jump
    Ref<VirtualCamera> FinishCam;       // at the finish
    Ref<VirtualCamera> LoseCam;         // when the player is caught
    Ref<VirtualCamera> HalfTimeCam;     // at half time
    Ref<VirtualCamera> NewReadyCam;     // home view under the new home screen
    Ref<SceneObject> GimmickPanelCam;   // shown by the gimmick and half-time popups

    // ---- Set-up ----------------------------------------------------------------------------
    // Follow offset and damping and aim offset of the play camera, follow offset of the
    // gimmick-jump camera, from the balancing values. A routine that ends in the frame it
    // starts (the round awaits its managers in order); the play camera's aim is switched off
    // one frame later, after it has aimed once, so that it then only follows with the
    // orientation it had. `param` must outlive the start of the routine.
    Routine Init(const ParameterService& param);
    // Indoor courses: the home camera stands at the fixed indoor spot.
    void SetReadyCamToInsidePos();

    // True from Init until the play camera's aim has been switched off.
    bool IsAimSwitchPending() const { return aimOffFrame_ >= 0; }

    void Update() override;
    void RemapReferences(const RefMap& map) override;

private:
    long long aimOffFrame_ = -1;        // frame in which the play camera stops aiming
};

}  // namespace quill
