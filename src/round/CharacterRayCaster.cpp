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
#include "round/RunningRound.h"
#include "common/Service.h"

namespace quill {

Vector3 CharacterRayCaster::SensorOrigin(const Transform& character) {
    return character.Position() + character.Up() * SensorHeight;
}

Vector3 CharacterRayCaster::RayDirection(const Transform& character) {
    return Quaternion::AngleAxis(45.0f, character.Right()) * character.Forward();
}

void CharacterRayCaster::Init(CharacterModel* model) {
    _model = model;
    _myTransform = GetTransform();
    RayHittingObstacleType.SetValue(ObstacleType::None);
    HitWallObj.SetValue(Ref<SceneObject>());
    PreviousHitWallObj = nullptr;
    const ParameterService& param = Service::Param();
    _rayDistance = param.GetParam("ray_distance");
    if (model->CurrentMoveType == CharacterMoveType::Chase) _rayDistance *= param.GetParam("chase_model_size");
    EveryUpdate()
        .Where([this](auto) {
            return RunningRound::IsPlaying() && _model->CurrentStateType.Value() != CharacterStateType::Climb;
        })
        .Subscribe([this](auto) { CreateRay(); })
        .AddTo(*this);
}

void CharacterRayCaster::CreateRay() {
    if (!_model->IsPlayer && Time::FrameCount() % _rayCastInterval != 0) return;
    RaycastHit hit;
    const bool hitSomething = PhysicsWorld::Of(World::Current())
                                  .Raycast(SensorOrigin(*_myTransform), RayDirection(*_myTransform), hit,
                                           _rayDistance, _layerMask);
    if (!hitSomething) {
        RayHittingObstacleType.SetValue(ObstacleType::None);
        return;
    }
    CheckRayHitObject(hit);
}

void CharacterRayCaster::CheckRayHitObject(const RaycastHit& hit) {
    const std::string& tag = hit.Tag();
    if (tag == "Vault") {
        RayHittingObstacleType.SetValue(ObstacleType::Vault);
    } else if (tag == "Wall") {
        HitPosition = hit.point;
        PreviousHitWallObj = HitWallObj.Value();
        HitWallObj.SetValue(Ref<SceneObject>(hit.Object()));
        RayHittingObstacleType.SetValue(ObstacleType::Wall);
    } else if (tag == "Field") {
        RayHittingObstacleType.SetValue(ObstacleType::Field);
    }
}

}  // namespace quill
