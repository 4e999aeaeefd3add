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
    _jumpFrameCount = 0;
    RoundLayers::SetJumpingLayer(*Owner());
    _rotateSpeed = CharacterMoveValues::EscapeRotateSpeed(*_model);
    StartJump();
}

void GimmickJumpState::StartJump() {
    const ParameterService& param = Service::Param();
    TakeOff(param.GetParam("gimmick_jump_speed"), param.GetParam("gimmick_jump_gravity"),
            param.GetParam("gimmick_jump_power"));
    PlayRandomBigJump(*_animator);
    if (_model->IsPlayer) RoundCameras::SetActive(RoundCamera::GimmickJump, true);
}

void GimmickJumpState::OnUpdate(Vector2 dir) { Fly(dir, 1.0f); }

void GimmickJumpState::EndAction() {
    ResetLayer();
    if (_model->IsPlayer) RoundCameras::SetActive(RoundCamera::GimmickJump, false);
}

}  // namespace quill
