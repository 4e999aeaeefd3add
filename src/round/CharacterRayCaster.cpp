/*
 * Casts one ray from the character on playing frames and publishes what it met as observable
 * values. Init fixes the ray's length and starts the frame subscription, CreateRay decides whether
 * this frame casts, and CheckRayHitObject turns the hit's tag into an ObstacleType. Results
 * persist between casts, so listeners see the last reading while the character climbs or an NPC
 * waits for its next turn.
 */
#include "round/CharacterRayCaster.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterModel.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/RunningRound.h"
#include "common/Service.h"
#include "common/GlobalTagName.h"

namespace quill {

Vector3 CharacterRayCaster::SensorOrigin(const Transform& character) {
    return character.Position() + character.Up() * SensorHeight;
}

Vector3 CharacterRayCaster::RayDirection(const Transform& character) {
    // On level ground the ray, starting 0.5 up, lands 0.5 ahead after about 0.71 units. A length
    // of 1.5 reaches about 1.06 forward and 1.06 down.
    return Quaternion::AngleAxis(45.0f, character.Right()) * character.Forward();
}

void CharacterRayCaster::Init(CharacterModel* model) {
    model_ = model;
    myTransform_ = GetTransform();
    RayHittingObstacleType.SetValue(ObstacleType::None);
    HitWallObj.SetValue(Ref<SceneObject>());
    PreviousHitWallObj = nullptr;
    const ParameterService& param = Service::Param();
    rayDistance_ = param.GetParam("ray_distance");
    // The side is read once, so it must be set before Init. A distance of 1.5 and a size of 1.2
    // give a chaser 1.8.
    if (model->CurrentMoveType == CharacterMoveType::Chase) rayDistance_ *= param.GetParam("chase_model_size");
    EveryUpdate()
        .Where([this](auto) {
            return RunningRound::IsPlaying() && model_->CurrentStateType.Value() != CharacterStateType::Climb;
        })
        .Subscribe([this](auto) { CreateRay(); })
        .AddTo(*this);
}

void CharacterRayCaster::CreateRay() {
    // The NPCs' rhythm is the round's own frame count: the engine's would carry the boot's
    // length into the round.
    const InGameModel* round = InGameInstance::Model();
    const long long frame = round != nullptr ? round->FrameCount() : Time::FrameCount();
    if (!model_->IsPlayer && frame % rayCastInterval_ != 0) return;
    RaycastHit hit;
    const bool hitSomething = PhysicsWorld::Of(World::Current())
                                  .Raycast(SensorOrigin(*myTransform_), RayDirection(*myTransform_), hit,
                                           rayDistance_, layerMask_);
    if (!hitSomething) {
        // Only the type is reset; HitPosition and HitWallObj keep the last wall.
        RayHittingObstacleType.SetValue(ObstacleType::None);
        return;
    }
    CheckRayHitObject(hit);
}

void CharacterRayCaster::CheckRayHitObject(const RaycastHit& hit) {
    const std::string& tag = hit.Tag();
    if (tag == GlobalTagName::Vault) {
        RayHittingObstacleType.SetValue(ObstacleType::Vault);
    } else if (tag == GlobalTagName::Wall) {
        HitPosition = hit.point;
        // The old wall is saved before it is overwritten, and the type is set last, so a listener
        // reacting to Wall already finds this hit's position and object. Hitting the same wall
        // twice makes previous and current equal.
        PreviousHitWallObj = HitWallObj.Value();
        HitWallObj.SetValue(Ref<SceneObject>(hit.Object()));
        RayHittingObstacleType.SetValue(ObstacleType::Wall);
    } else if (tag == GlobalTagName::Field) {
        RayHittingObstacleType.SetValue(ObstacleType::Field);
    }
}

}  // namespace quill
