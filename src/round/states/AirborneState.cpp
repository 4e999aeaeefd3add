#include "round/states/AirborneState.h"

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
    _heldUpFrames = 0;
}

// A falling jump that something holds up (the edge of a box under the capsule, a corner the
// forward ray looks past) would hang there for good, since only a change of the ray's reading
// ends a jump. When it has not come down on two frames running, it has landed where it is.
void AirborneState::LandWhenHeldUp(float fall, float fell) {
    if (fall <= 0 || fell > fall * kHeldUpFraction) {
        _heldUpFrames = 0;
        return;
    }
    if (++_heldUpFrames < kHeldUpFramesToLand) return;
    _heldUpFrames = 0;
    // What the ray already reads will not change again, so it is acted on here: a wall is
    // landed on or climbed as a ray landing would, a vault box in front is vaulted.
    const ObstacleType ahead = _rayCaster->RayHittingObstacleType.Value();
    if (ahead == ObstacleType::Wall) {
        Land(ahead);
        return;
    }
    _model->SetState(ahead == ObstacleType::Vault ? CharacterStateType::Vault
                                                  : RunningStateForHeight(_myTransform->Position().y));
    EndAction();
}

void AirborneState::Fly(Vector2 dir, float rate) {
    ClampRotation();
    _jumpFrameCount += 1;
    const float dt = Time::DeltaTime();
    if (HasDirection(dir)) _model->MoveDir = {dir.x, 0, dir.y};
    TurnTowards(*_myTransform, _model->MoveDir, _rotateSpeed * dt);
    _verticalDir.y -= _jumpingGravity * dt;
    if (!IsHitSideGuard()) {
        const float fall = -_verticalDir.y * _jumpingSpeed * rate * dt;   // asked for this frame
        const float before = _myTransform->Position().y;
        _controller->Move((_myTransform->Forward() + _verticalDir) * (_jumpingSpeed * rate * dt));
        LandWhenHeldUp(fall, before - _myTransform->Position().y);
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
            const float wallTop = w.LocalPosition().y + 0.5f * w.LocalScale().y;
            const float top = wallTop - _myTransform->LocalScale().y - 0.01f;
            // The ray's rule takes a hit up to a body height below the top as a landing on it.
            // Feet still below the top have met the wall's side, not its top: running on from
            // there would press into the side for good, so the character climbs (hops up
            // what is less than a climb high) instead.
            onTop = _rayCaster->HitPosition.y >= top && _myTransform->Position().y >= wallTop - kOnTopTolerance;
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
