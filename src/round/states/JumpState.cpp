/*
 * Chooses between a small and a big jump on entry, then lets the shared airborne code fly it. The
 * choice looks at the wall last hit, a tilted ray ahead, the previous state and the character's
 * height. The values for speed, gravity and power are handed over once at take-off, while the
 * speed-up factor is passed anew each frame.
 */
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

void JumpState::SetDefaultParam() { rotateSpeed_ = CharacterMoveValues::RotateSpeed(*model_); }

void JumpState::OnStart() {
    SetDefaultParam();
    jumpFrameCount_ = 0;
    RoundLayers::SetJumpingLayer(*Owner());
    // A big jump needs all four conditions; the ray is cast only when the wall last hit isn't
    // small. Coming straight from a climb gives a small jump however high the character is.
    const bool big = !CheckSmallWall() && !CheckWallExists() && model_->PreviousStateType != CharacterStateType::Climb &&
                     myTransform_->Position().y >= Service::Param().GetParam("big_jump_height");
    if (big) StartBigJump();
    else StartSmallJump();
}

bool JumpState::CheckSmallWall() const {
    const SceneObject* wall = rayCaster_->HitWallObj.Value().Get();
    if (wall == nullptr) return false;
    const Vector3 scale = wall->GetTransform()->LocalScale();
    const float small = Service::Param().GetParam("small_wall_scale");
    // One thin side is enough: with a limit of 0.5, a wall scaled 0.3 by 5 is small. Its height
    // plays no part.
    return scale.x < small || scale.z < small;
}

bool JumpState::CheckWallExists() const {
    const ParameterService& param = Service::Param();
    const Vector3 forward = myTransform_->Forward();
    const Vector3 origin = CharacterRayCaster::SensorOrigin(*myTransform_) + forward * param.GetParam("jump_ray_start_pos");
    // Turns the forward direction about the character's right axis, so the ray tilts up or down
    // but doesn't swing sideways.
    const Vector3 direction = Quaternion::AngleAxis(param.GetParam("jump_ray_angle"), myTransform_->Right()) * forward;
    RaycastHit hit;
    // A hit on something not tagged "Wall" counts as no wall, so it doesn't rule out the big jump.
    return PhysicsWorld::Of(World::Current()).Raycast(origin, direction, hit, param.GetParam("jump_ray_distance")) &&
           hit.Tag() == "Wall";
}

void JumpState::StartSmallJump() {
    const CharacterMoveValues::JumpValues jump = CharacterMoveValues::SmallJump(*model_);
    TakeOff(jump.speed, jump.gravity, jump.power);
    animator_->Play("SmallJump");
}

void JumpState::StartBigJump() {
    const CharacterMoveValues::JumpValues jump = CharacterMoveValues::BigJump(*model_);
    TakeOff(jump.speed, jump.gravity, jump.power);
    // Only the animation changes for such a chaser; the flight keeps the big jump's values set
    // above.
    const bool chaserSkipsParkour =
        model_->CurrentMoveType == CharacterMoveType::Chase && Service::ABTest().IsDoctorDontParkour();
    if (chaserSkipsParkour) animator_->Play("SmallJump");
    else PlayRandomBigJump(*animator_);
}

// The speed-up is read on each frame, so one that starts or ends in mid-air changes the rest of
// the flight.
void JumpState::OnUpdate(Vector2 dir) { Fly(dir, model_->IsSpeedUp.Value() ? speedUpRate_ : 1.0f); }

// Reloads only the turning speed; a jump under way keeps the values it took off with.
void JumpState::ChangeToChase() { rotateSpeed_ = CharacterMoveValues::ChaseRotateSpeed(*model_); }

}  // namespace quill
