#include "round/states/ClimbState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterMoveValues.h"
#include "round/CharacterRayCaster.h"
#include "round/InGameUtility.h"
#include "common/Service.h"

namespace quill {
namespace {

// The yaw of the course: the first child of the object "Stage" (0 when there is none).
float StageYaw() {
    const SceneObject* stage = World::Current().Find("Stage");
    if (stage == nullptr || stage->Children().empty()) return 0;
    return stage->Children().front()->GetTransform()->LocalEulerAngles().y;
}

}  // namespace

void ClimbState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    _stageAngle = StageYaw();
    Bind();
    SetDefaultParam();
}

void ClimbState::Bind() {
    _model->IsSpeedUp.DistinctUntilChanged().Subscribe([this](bool on) { ChangeParam(on); }).AddTo(*this);
    // A jump pad or warp that takes the character out of the climb ends the hop onto the top.
    _model->CurrentStateType.SkipLatestValueOnSubscribe()
        .Subscribe([this](CharacterStateType type) {
            if (type != _type) _landingTween.Kill();
        })
        .AddTo(*this);
}

void ClimbState::SetDefaultParam() {
    const bool chaser = _model->CurrentMoveType == CharacterMoveType::Chase;
    _landingDuration = Service::Param().GetParam(chaser ? "chase_landing_time" : "escape_landing_time");
    _climbSpeed = CharacterMoveValues::ClimbSpeed(*_model);
}

void ClimbState::ChangeParam(bool isSpeedUp) {
    _animator->SetAnimationSpeed(isSpeedUp ? _speedUpRate : 1.0f);
    if (isSpeedUp) {
        _climbSpeed *= _speedUpRate;
        _landingDuration = CharacterMoveValues::DivideByRate(_landingDuration, _speedUpRate);
    } else {
        _climbSpeed = CharacterMoveValues::DivideByRate(_climbSpeed, _speedUpRate);
        _landingDuration *= _speedUpRate;
    }
}

bool ClimbState::IsRotateStage(float stageAngle) {
    const int yaw = static_cast<int>(stageAngle);
    return yaw == 90 || yaw == 270;
}

ClimbState::ClimbType ClimbState::GetClimbType(float wallHeight) const {
    return wallHeight - _myTransform->Position().y >= 1.0f ? ClimbType::Climb : ClimbType::Landing;
}

void ClimbState::OnStart() {
    SetDefaultParam();
    if (_model->IsSpeedUp.Value()) ChangeParam(true);
    _climbDistance = 0;
    const SceneObject* wallObject = _rayCaster->HitWallObj.Value().Get();
    if (wallObject == nullptr) {  // the wall is gone: run on where the character is
        _model->SetState(_myTransform->Position().y < 0.5f ? CharacterStateType::Normal
                                                           : CharacterStateType::HigherNormal);
        return;
    }
    const Transform& wall = *wallObject->GetTransform();
    const Vector3 hit{_rayCaster->HitPosition.x, _myTransform->Position().y, _rayCaster->HitPosition.z};
    _climbHeight = wall.LocalPosition().y + 0.5f * wall.LocalScale().y;
    _hasLanding = false;
    _climbType = GetClimbType(_climbHeight);
    if (_climbType == ClimbType::Landing) {
        _animator->Play("ClimbLanding");
        SetLandingMove();
        return;
    }
    _climbDirectionType = GetClimbDirection(wall, _myTransform->Position(), _stageAngle);
    SetCharaTransform(_climbDirectionType, wall, hit);
    _animator->Play("Climb");
}

// A wall's place across the course is its world x and z (the course may be turned); its extents
// are its local scale, with x and z swapped on a turned course.
ClimbDirectionType ClimbState::GetClimbDirection(const Transform& wall, Vector3 position, float stageAngle) {
    const Vector3 center = wall.Position();
    const Vector3 scale = wall.LocalScale();
    const float half = 0.5f * (IsRotateStage(stageAngle) ? scale.z : scale.x);
    if (position.x >= center.x - half && position.x <= center.x + half)
        return center.z >= position.z ? ClimbDirectionType::Front : ClimbDirectionType::Back;
    return center.x >= position.x ? ClimbDirectionType::Left : ClimbDirectionType::Right;
}

void ClimbState::SetCharaTransform(ClimbDirectionType side, const Transform& wall, Vector3 hit) {
    const bool rotated = IsRotateStage(_stageAngle);
    const Vector3 center = wall.Position();
    const Vector3 scale = wall.LocalScale();
    const float depth = rotated ? scale.x : scale.z;
    const float width = rotated ? scale.z : scale.x;
    const Vector3 s = _myTransform->LocalScale();
    Vector3 position;
    switch (side) {
        case ClimbDirectionType::Front:
            position = {hit.x, hit.y, center.z - depth / 2 - 0.25f * s.z};
            _startDir = {0, 0, 0};
            break;
        case ClimbDirectionType::Back:
            position = {hit.x, hit.y, center.z + depth / 2 + 0.25f * s.z};
            _startDir = {0, -180, 0};
            break;
        case ClimbDirectionType::Left:
            position = {center.x - width / 2 - 0.25f * s.x, hit.y, hit.z};
            _startDir = {0, 90, 0};
            break;
        case ClimbDirectionType::Right:
            position = {center.x + width / 2 + 0.25f * s.x, hit.y, hit.z};
            _startDir = {0, -90, 0};
            break;
    }
    _myTransform->SetPositionAndRotation(position, Quaternion::Euler(_startDir));
}

void ClimbState::OnUpdate(Vector2 dir) {
    BaseState::OnUpdate(dir);
    if (_climbType == ClimbType::Landing) return;
    if (_myTransform->Position().y <= _climbHeight - LandingHeight) {
        ClimbMove();
        if (_climbDistance >= Service::Param().GetParam("wall_height_for_can_jump")) CheckJump(dir);
        return;
    }
    if (_hasLanding) return;
    _hasLanding = true;
    _animator->Play("ClimbLanding");
    SetLandingMove();
}

void ClimbState::ClimbMove() {
    const float rise = _climbSpeed * Time::DeltaTime();
    _controller->Move({0, rise, 0});
    _climbDistance += rise;
}

void ClimbState::CheckJump(Vector2 dir) {
    const InputDirectionType stick = InGameUtility::GetInputDirectionType(dir);
    bool away = false;
    switch (_climbDirectionType) {
        case ClimbDirectionType::Front: away = stick == InputDirectionType::Down; break;
        case ClimbDirectionType::Back: away = stick == InputDirectionType::Up; break;
        case ClimbDirectionType::Left: away = stick == InputDirectionType::Left; break;
        case ClimbDirectionType::Right: away = stick == InputDirectionType::Right; break;
    }
    if (away) _model->SetState(CharacterStateType::Jump);
}

void ClimbState::SetLandingMove() {
    const Vector3 position = _myTransform->Position();
    const Vector3 forward = _myTransform->Forward();
    const float distance = Service::Param().GetParam("landing_distance");
    const Vector3 target{position.x + distance * forward.x, _climbHeight, position.z + distance * forward.z};
    _landingTween = Tweens::Jump(*_myTransform, target, 0.1f, 1, _landingDuration)
                        .SetEase(Ease::Linear)
                        .OnComplete([this] { _model->SetState(CharacterStateType::HigherNormal); });
}

void ClimbState::ChangeToChase() {
    _landingDuration = Service::Param().GetParam("chase_landing_time");
    _climbSpeed = CharacterMoveValues::ChaseClimbSpeed(*_model);
}

}  // namespace quill
