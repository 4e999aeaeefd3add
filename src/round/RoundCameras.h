#pragma once
// The round's camera switches: a camera is live while its object is active. The stage world
// owns the cameras (RoundWorld::SetCameraActive); a scene without them switches nothing.

namespace quill {

enum class RoundCamera { StartWait, Playing, GimmickJump, Finish, Lose, HalfTime, GimmickPanel };

namespace RoundCameras {

void SetActive(RoundCamera camera, bool active);

}  // namespace RoundCameras
}  // namespace quill
