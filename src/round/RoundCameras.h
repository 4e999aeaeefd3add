#pragma once
// The round's camera switches, over the camera manager of the scene: a camera is live while
// its object is active. A scene without a camera manager (a test course) switches nothing.

#include "platform/routine/Routine.h"

namespace quill {

class CameraManager;

enum class RoundCamera { StartWait, Playing, GimmickJump, Finish, Lose, HalfTime, GimmickPanel };

namespace RoundCameras {

CameraManager* Manager();
// The camera manager's set-up, as the round's second manager.
Routine Init();
void SetActive(RoundCamera camera, bool active);

}  // namespace RoundCameras
}  // namespace quill
