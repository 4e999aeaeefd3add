#include "round/states/AirborneState.h"

#include "app/VelGameManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerSettings.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterRayCaster.h"
#include "round/RoundLayers.h"
#include "round/states/ReadyState.h"
#include "round/states/RunningState.h"

namespace quill {

void PlayRandomBigJump(CharacterAnimator& animator) {
    static const char* const kBigJumps[] = {"BigJump", "BigJump2", "BigJump3"};
    animator.Play(kBigJumps[Random::Range(0, 3)]);
}

void AirborneState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    BindRayHitEvent();
}

void AirborneState::TakeOff(float speed, float gravity, float power) {
    _jumpingSpeed = speed;
    _jumpingGravity = gravity;
    _verticalDir = {0, power, 0};
}

void AirborneState::Fly(Vector2 dir, float rate) {
    ClampRotation();
    _jumpFrameCount += 1;
    const float dt = Time::DeltaTime();
    if (HasDirection(dir)) _model->MoveDir = {dir.x, 0, dir.y};
    TurnTowards(*_myTransform, _model->MoveDir, _rotateSpeed * dt);
    _verticalDir.y -= _jumpingGravity * dt;
    if (!IsHitSideGuard()) {
        _controller->Move((_myTransform->Forward() + _verticalDir) * (_jumpingSpeed * rate * dt));
        return;
    }
    const unsigned touched = _controller->Move(_verticalDir * (_jumpingSpeed * dt));
    Vector3 position = _myTransform->Position();
    if (position.y <= 0.2f) {
        position.y = 0;
        _myTransform->SetPosition(position);
        _model->SetState(CharacterStateType::Normal);
        EndAction();
        return;
    }
    // Dropped onto a platform by the guard: the ray sees no change there, and the jump would
    // never end. The character runs on where it stands.
    if (_verticalDir.y < 0 && (touched & kCollidedBelow) != 0) {
        _model->SetState(RunningStateForHeight(position.y));
        EndAction();
    }
}

bool AirborneState::IsHitSideGuard() const {
    RaycastHit hit;
    PhysicsWorld& physics = PhysicsWorld::Of(World::Current());
    return physics.Raycast(CharacterRayCaster::SensorOrigin(*_myTransform), _myTransform->Forward(), hit, 1.0f) &&
           hit.Tag() == "SideGuard";
}

void AirborneState::BindRayHitEvent() {
    _rayCaster->RayHittingObstacleType.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](ObstacleType type) {
            if (IsCurrentType() && _jumpFrameCount > 1) Land(type);
        })
        .AddTo(*this);
}

void AirborneState::Land(ObstacleType type) {
    if (type == ObstacleType::Wall) {
        const SceneObject* wall = _rayCaster->HitWallObj.Value().Get();
        bool onTop = false;
        if (wall != nullptr) {
            const Transform& w = *wall->GetTransform();
            const float top = w.LocalPosition().y + 0.5f * w.LocalScale().y - _myTransform->LocalScale().y - 0.01f;
            onTop = _rayCaster->HitPosition.y >= top;
        }
        if (onTop) _model->MoveDir.y = 0;
        _model->SetState(onTop ? CharacterStateType::HigherNormal : CharacterStateType::Climb);
        EndAction();
        return;
    }
    if (type == ObstacleType::Field) {
        _model->SetState(CharacterStateType::Normal);
        EndAction();
    }
}

void AirborneState::EndAction() { ResetLayer(); }

void AirborneState::ResetLayer() { RoundLayers::SetCharacterLayer(*Owner(), _model->IsPlayer); }

}  // namespace quill
