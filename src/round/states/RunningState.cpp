/*
 * Drives a running character: entry loads the speeds and picks an animation, then each update
 * steers and moves it. Speed-up changes arrive through a subscription made at Init and scale the
 * same moveSpeed_ that Move reads. The landing roll runs as a routine beside the updates, and
 * isRolling_ tells Move to leave the animation alone meanwhile.
 */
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
    // A heading with almost no horizontal part gives no direction to look in, so the rotation is
    // left as it is.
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
    moveSpeed_ = CharacterMoveValues::RunSpeed(*model_);
    rotateSpeed_ = CharacterMoveValues::RotateSpeed(*model_);
}

void RunningState::ChangeParam(bool isSpeedUp) {
    animator_->SetAnimationSpeed(isSpeedUp ? speedUpRate_ : 1.0f);
    // Works on the current speed, not the base one, so calls must alternate: with a rate of 1.5, a
    // speed of 6 becomes 9, and a second call with true would make it 13.5.
    moveSpeed_ = isSpeedUp ? moveSpeed_ * speedUpRate_ : CharacterMoveValues::DivideByRate(moveSpeed_, speedUpRate_);
}

void RunningState::Bind() {
    BindRayHitEvent();
    model_->IsSpeedUp.DistinctUntilChanged().Subscribe([this](bool on) { ChangeParam(on); }).AddTo(*this);
}

void RunningState::OnStart() {
    if (model_->IsPlayer && CheckFinish()) return;
    OnEnter();
    // Reloading the base speeds comes before the speed-up below, so re-entering the state while
    // sped up applies the rate once instead of compounding it.
    SetDefaultParam();
    Animate();
    if (model_->IsSpeedUp.Value()) ChangeParam(true);
}

void RunningState::Animate() {
    const CharacterStateType previous = model_->PreviousStateType;
    if (previous != CharacterStateType::Jump && previous != CharacterStateType::GimmickJump) {
        isRolling_ = false;
        const bool standing = model_->IsPlayer && Service::ABTest().IsPlayerCanStop() && !Input::GetPointer();
        animator_->Play(standing ? "Idle" : "Run");
        return;
    }
    StartRoutine(*this, Roll());
    if (model_->IsPlayer) InGameUtility::PlayMediumVibration();
}

Routine RunningState::Roll() {
    isRolling_ = true;
    // With the roll skipped nothing is awaited, so the routine goes straight on to "Run".
    const bool skipRoll = Service::ABTest().IsDoctorDontParkour() && model_->CurrentMoveType == CharacterMoveType::Chase;
    if (!skipRoll) co_await animator_->PlayAndWaitForAnimation("Roll");
    isRolling_ = false;
    // The state may have changed while the roll played, and "Run" must not replace the new state's
    // animation.
    if (IsCurrentType()) animator_->Play("Run");
}

void RunningState::OnUpdate(Vector2 dir) {
    ClampRotation();
    if (model_->IsPlayer && CheckFinish()) return;
    Move(dir);
}

void RunningState::Move(Vector2 dir) {
    if (IsStop(dir)) {
        animator_->Play("Idle");
        return;
    }
    // Without a direction the last MoveDir stays, so a character that may not stop keeps running
    // the way it was heading.
    if (HasDirection(dir)) model_->MoveDir = {dir.x, 0, dir.y};
    if (!isRolling_) animator_->Play("Run");
    const float dt = Time::DeltaTime();
    TurnTowards(*myTransform_, model_->MoveDir, rotateSpeed_ * dt);
    // Movement follows the facing, not MoveDir, so a sharp change of direction is run as a curve.
    // At a rotateSpeed_ of 10 and a frame of 0.02 s, the turn is at most 0.2 radians.
    controller_->Move(myTransform_->Forward() * (moveSpeed_ * dt));
}

bool RunningState::IsStop(Vector2 dir) const {
    const InGameModel* round = InGameInstance::Model();
    if (round != nullptr && round->IsHalfTime) return true;
    const bool noDirection = !HasDirection(dir);
    // A roll counts as moving, so the player can't come to a stop until it has finished.
    if (model_->IsPlayer) return Service::ABTest().IsPlayerCanStop() && !isRolling_ && noDirection;
    if (Service::Modes().IsControlDoctor && model_->CharacterID == 1 && noDirection) return true;
    return model_->CurrentMoveType == CharacterMoveType::Chase && round != nullptr && round->IsHalfCountDown;
}

void RunningState::ChangeToChase() {
    moveSpeed_ = CharacterMoveValues::ChaseRunSpeed(*model_);
    rotateSpeed_ = CharacterMoveValues::ChaseRotateSpeed(*model_);
}

}  // namespace quill
