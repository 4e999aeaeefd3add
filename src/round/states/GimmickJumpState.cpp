/*
 * Launches a character with the jump pad's own speed, gravity and power, then leaves the flight to
 * the shared airborne code. OnStart switches to the jumping layer and, for the player, to the
 * pad's camera; EndAction has to undo both. The factor 1 passed to Fly each frame keeps a speed-up
 * out of the flight.
 */
#include "round/states/GimmickJumpState.h"

#include "master/ParameterService.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterMoveValues.h"
#include "round/RoundCameras.h"
#include "round/RoundLayers.h"
#include "common/Service.h"

namespace quill {

void GimmickJumpState::OnStart() {
    jumpFrameCount_ = 0;
    RoundLayers::SetJumpingLayer(*Owner());
    rotateSpeed_ = CharacterMoveValues::EscapeRotateSpeed(*model_);
    StartJump();
}

void GimmickJumpState::StartJump() {
    const ParameterService& param = Service::Param();
    TakeOff(param.GetParam("gimmick_jump_speed"), param.GetParam("gimmick_jump_gravity"),
            param.GetParam("gimmick_jump_power"));
    PlayRandomBigJump(*animator_);
    if (model_->IsPlayer) RoundCameras::SetActive(RoundCamera::GimmickJump, true);
}

void GimmickJumpState::OnUpdate(Vector2 dir) { Fly(dir, 1.0f); }

void GimmickJumpState::EndAction() {
    ResetLayer();
    if (model_->IsPlayer) RoundCameras::SetActive(RoundCamera::GimmickJump, false);
}

}  // namespace quill
