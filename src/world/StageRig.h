#pragma once
// StageRig: what the round's scene holds around a course — the sun, the main camera with its
// brain, the round's virtual cameras under CameraManager (the home views, classic and new, the
// gimmick-panel view and the round's), and the wall-fade volume. In the
// shipped scene these are placed by hand; a scene built in code (the window's round, the
// screenshot command) builds them here, with the same priorities and blends, and gives the
// scene the look of the stage's background (StageTheme).
//
//   BuildStageRig   fills the current world; every camera but the home view starts switched off
//   AimStageRig     points every camera (and the fade volume's player) at the player

namespace quill {

class CameraManager;
class Transform;
class WallFadeManager;

struct StageRig {
    CameraManager* cameras = nullptr;
    WallFadeManager* wallFade = nullptr;
};

StageRig BuildStageRig();
void AimStageRig(const StageRig& rig, Transform& player);

}  // namespace quill
