#include "round/states/AirborneState.h"

#include "platform/core/Random.h"
#include "round/RoundRandom.h"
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
    animator.Play(kBigJumps[RoundRandom::Range(0, 3)]);
}

void AirborneState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    BindRayHitEvent();
}

void AirborneState::TakeOff(float speed, float gravity, float power) {
    jumpingSpeed_ = speed;
    jumpingGravity_ = gravity;
    verticalDir_ = {0, power, 0};
    heldUpFrames_ = 0;
}

// A falling jump that something holds up (the edge of a box under the capsule, a corner the
// forward ray looks past) would hang there for good, since only a change of the ray's reading
// ends a jump. When it has not come down on two frames running, it has landed where it is.
void AirborneState::LandWhenHeldUp(float fall, float fell) {
    if (fall <= 0 || fell > fall * kHeldUpFraction) {
        heldUpFrames_ = 0;
        return;
    }
    if (++heldUpFrames_ < kHeldUpFramesToLand) return;
    heldUpFrames_ = 0;
    // What the ray already reads will not change again, so it is acted on here: a wall is
    // landed on or climbed as a ray landing would, a vault box in front is vaulted.
    const ObstacleType ahead = rayCaster_->RayHittingObstacleType.Value();
    if (ahead == ObstacleType::Wall) {
        Land(ahead);
        return;
    }
    model_->SetState(ahead == ObstacleType::Vault ? CharacterStateType::Vault
                                                  : RunningStateForHeight(myTransform_->Position().y));
    EndAction();
}

void AirborneState::Fly(Vector2 dir, float rate) {
    ClampRotation();
    jumpFrameCount_ += 1;
    const float dt = Time::DeltaTime();
    if (HasDirection(dir)) model_->MoveDir = {dir.x, 0, dir.y};
    TurnTowards(*myTransform_, model_->MoveDir, rotateSpeed_ * dt);
    verticalDir_.y -= jumpingGravity_ * dt;
    if (!IsHitSideGuard()) {
        const float fall = -verticalDir_.y * jumpingSpeed_ * rate * dt;   // asked for this frame
        const float before = myTransform_->Position().y;
        controller_->Move((myTransform_->Forward() + verticalDir_) * (jumpingSpeed_ * rate * dt));
        LandWhenHeldUp(fall, before - myTransform_->Position().y);
        return;
    }
    const unsigned touched = controller_->Move(verticalDir_ * (jumpingSpeed_ * dt));
    Vector3 position = myTransform_->Position();
    if (position.y <= 0.2f) {
        position.y = 0;
        myTransform_->SetPosition(position);
        model_->SetState(CharacterStateType::Normal);
        EndAction();
        return;
    }
    // Dropped onto a platform by the guard: the ray sees no change there, and the jump would
    // never end. The character runs on where it stands.
    if (verticalDir_.y < 0 && (touched & kCollidedBelow) != 0) {
        model_->SetState(RunningStateForHeight(position.y));
        EndAction();
    }
}

bool AirborneState::IsHitSideGuard() const {
    RaycastHit hit;
    PhysicsWorld& physics = PhysicsWorld::Of(World::Current());
    return physics.Raycast(CharacterRayCaster::SensorOrigin(*myTransform_), myTransform_->Forward(), hit, 1.0f) &&
           hit.Tag() == "SideGuard";
}

void AirborneState::BindRayHitEvent() {
    rayCaster_->RayHittingObstacleType.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](ObstacleType type) {
            if (IsCurrentType() && jumpFrameCount_ > 1) Land(type);
        })
        .AddTo(*this);
}

void AirborneState::Land(ObstacleType type) {
    if (type == ObstacleType::Wall) {
        const SceneObject* wall = rayCaster_->HitWallObj.Value().Get();
        bool onTop = false;
        if (wall != nullptr) {
            const Transform& w = *wall->GetTransform();
            const float wallTop = w.LocalPosition().y + 0.5f * w.LocalScale().y;
            const float top = wallTop - myTransform_->LocalScale().y - 0.01f;
            // The ray's rule takes a hit up to a body height below the top as a landing on it.
            // Feet still below the top have met the wall's side, not its top: running on from
            // there would press into the side for good, so the character climbs (hops up
            // what is less than a climb high) instead.
            onTop = rayCaster_->HitPosition.y >= top && myTransform_->Position().y >= wallTop - kOnTopTolerance;
        }
        if (onTop) model_->MoveDir.y = 0;
        model_->SetState(onTop ? CharacterStateType::HigherNormal : CharacterStateType::Climb);
        EndAction();
        return;
    }
    if (type == ObstacleType::Field) {
        model_->SetState(CharacterStateType::Normal);
        EndAction();
    }
}

void AirborneState::EndAction() { ResetLayer(); }

void AirborneState::ResetLayer() { RoundLayers::SetCharacterLayer(*Owner(), model_->IsPlayer); }

}  // namespace quill
