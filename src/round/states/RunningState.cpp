#include "round/states/RunningState.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/InGameUtility.h"
#include "round/CharacterMoveValues.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "services/ABTestService.h"
#include "common/Service.h"

namespace quill {

bool HasDirection(Vector2 dir) { return dir.x * dir.x + dir.y * dir.y >= 1e-10f; }

void TurnTowards(Transform& transform, Vector3 heading, float maxRadians) {
    if (heading.x * heading.x + heading.z * heading.z < 1e-10f) return;
    const Quaternion target = Quaternion::LookRotation(Vector3(heading.x, 0, heading.z));
    transform.SetRotation(Quaternion::RotateTowards(transform.Rotation(), target, maxRadians * Mathf::Rad2Deg));
}

void RunningState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    SetDefaultParam();
    Bind();
}

void RunningState::SetDefaultParam() {
    _moveSpeed = CharacterMoveValues::RunSpeed(*_model);
    _rotateSpeed = CharacterMoveValues::RotateSpeed(*_model);
}

void RunningState::ChangeParam(bool isSpeedUp) {
    _animator->SetAnimationSpeed(isSpeedUp ? _speedUpRate : 1.0f);
    _moveSpeed = isSpeedUp ? _moveSpeed * _speedUpRate : CharacterMoveValues::DivideByRate(_moveSpeed, _speedUpRate);
}

void RunningState::Bind() {
    BindRayHitEvent();
    _model->IsSpeedUp.DistinctUntilChanged().Subscribe([this](bool on) { ChangeParam(on); }).AddTo(*this);
}

void RunningState::OnStart() {
    if (_model->IsPlayer && CheckFinish()) return;
    OnEnter();
    SetDefaultParam();
    Animate();
    if (_model->IsSpeedUp.Value()) ChangeParam(true);
}

void RunningState::Animate() {
    const CharacterStateType previous = _model->PreviousStateType;
    if (previous != CharacterStateType::Jump && previous != CharacterStateType::GimmickJump) {
        _isRolling = false;
        const bool standing = _model->IsPlayer && Service::ABTest().IsPlayerCanStop() && !Input::GetPointer();
        _animator->Play(standing ? "Idle" : "Run");
        return;
    }
    StartRoutine(*this, Roll());
    if (_model->IsPlayer) InGameUtility::PlayMediumVibration();
}

Routine RunningState::Roll() {
    _isRolling = true;
    const bool skipRoll = Service::ABTest().IsDoctorDontParkour() && _model->CurrentMoveType == CharacterMoveType::Chase;
    if (!skipRoll) co_await _animator->PlayAndWaitForAnimation("Roll");
    _isRolling = false;
    if (IsCurrentType()) _animator->Play("Run");
}

void RunningState::OnUpdate(Vector2 dir) {
    ClampRotation();
    if (_model->IsPlayer && CheckFinish()) return;
    Move(dir);
}

void RunningState::Move(Vector2 dir) {
    if (IsStop(dir)) {
        _animator->Play("Idle");
        return;
    }
    if (HasDirection(dir)) _model->MoveDir = {dir.x, 0, dir.y};
    if (!_isRolling) _animator->Play("Run");
    const float dt = Time::DeltaTime();
    TurnTowards(*_myTransform, _model->MoveDir, _rotateSpeed * dt);
    _controller->Move(_myTransform->Forward() * (_moveSpeed * dt));
}

bool RunningState::IsStop(Vector2 dir) const {
    const InGameModel* round = InGameInstance::Model();
    if (round != nullptr && round->IsHalfTime) return true;
    const bool noDirection = !HasDirection(dir);
    if (_model->IsPlayer) return Service::ABTest().IsPlayerCanStop() && !_isRolling && noDirection;
    if (Service::Modes().IsControlDoctor && _model->CharacterID == 1 && noDirection) return true;
    return _model->CurrentMoveType == CharacterMoveType::Chase && round != nullptr && round->IsHalfCountDown;
}

void RunningState::ChangeToChase() {
    _moveSpeed = CharacterMoveValues::ChaseRunSpeed(*_model);
    _rotateSpeed = CharacterMoveValues::ChaseRotateSpeed(*_model);
}

}  // namespace quill
