#include "round/states/JumpState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterMoveValues.h"
#include "round/CharacterRayCaster.h"
#include "round/RoundLayers.h"
#include "services/ABTestService.h"
#include "common/Service.h"

namespace quill {

void JumpState::SetDefaultParam() { _rotateSpeed = CharacterMoveValues::RotateSpeed(*_model); }

void JumpState::OnStart() {
    SetDefaultParam();
    _jumpFrameCount = 0;
    RoundLayers::SetJumpingLayer(*Owner());
    const bool big = !CheckSmallWall() && !CheckWallExists() && _model->PreviousStateType != CharacterStateType::Climb &&
                     _myTransform->Position().y >= Service::Param().GetParam("big_jump_height");
    if (big) StartBigJump();
    else StartSmallJump();
}

bool JumpState::CheckSmallWall() const {
    const SceneObject* wall = _rayCaster->HitWallObj.Value().Get();
    if (wall == nullptr) return false;
    const Vector3 scale = wall->GetTransform()->LocalScale();
    const float small = Service::Param().GetParam("small_wall_scale");
    return scale.x < small || scale.z < small;
}

bool JumpState::CheckWallExists() const {
    const ParameterService& param = Service::Param();
    const Vector3 forward = _myTransform->Forward();
    const Vector3 origin = CharacterRayCaster::SensorOrigin(*_myTransform) + forward * param.GetParam("jump_ray_start_pos");
    const Vector3 direction = Quaternion::AngleAxis(param.GetParam("jump_ray_angle"), _myTransform->Right()) * forward;
    RaycastHit hit;
    return PhysicsWorld::Of(World::Current()).Raycast(origin, direction, hit, param.GetParam("jump_ray_distance")) &&
           hit.Tag() == "Wall";
}

void JumpState::StartSmallJump() {
    const CharacterMoveValues::JumpValues jump = CharacterMoveValues::SmallJump(*_model);
    TakeOff(jump.speed, jump.gravity, jump.power);
    _animator->Play("SmallJump");
}

void JumpState::StartBigJump() {
    const CharacterMoveValues::JumpValues jump = CharacterMoveValues::BigJump(*_model);
    TakeOff(jump.speed, jump.gravity, jump.power);
    const bool chaserSkipsParkour =
        _model->CurrentMoveType == CharacterMoveType::Chase && Service::ABTest().IsDoctorDontParkour();
    if (chaserSkipsParkour) _animator->Play("SmallJump");
    else PlayRandomBigJump(*_animator);
}

void JumpState::OnUpdate(Vector2 dir) { Fly(dir, _model->IsSpeedUp.Value() ? _speedUpRate : 1.0f); }

void JumpState::ChangeToChase() { _rotateSpeed = CharacterMoveValues::ChaseRotateSpeed(*_model); }

}  // namespace quill
