#pragma once
// CharacterRayCaster: the forward sensing ray. Every frame of play (NPCs every 4th frame of the
// round, and never while climbing) a ray goes forward and 45 degrees down and classifies what it meets by
// tag: "Vault", "Wall" or "Field"; nothing at all reads None, any other tag changes nothing.
// The movement states react to changes of these observable values.
//
// The ray starts half a unit above the character's position: a character stands with its
// position on the surface under its feet, and a ray from there would touch that surface at
// once and never see a wall ahead. The jump checks cast from the same point (SensorOrigin).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reactive/ReactiveProperty.h"
#include "round/ObstacleType.h"

namespace quill {

class CharacterModel;
class SceneObject;
struct RaycastHit;

class CharacterRayCaster final : public Component {
    QUILL_COMPONENT(CharacterRayCaster)
public:
    static constexpr float SensorHeight = 0.5f;   // height of the ray's start above the position

    void Init(CharacterModel* model);
    void CreateRay();                             // cast now (NPCs only on every 4th frame)
    void CheckRayHitObject(const RaycastHit& hit);

    // Where the character's sensing rays start.
    static Vector3 SensorOrigin(const Transform& character);
    // The forward ray's direction: forward turned 45 degrees down about the right axis.
    static Vector3 RayDirection(const Transform& character);

    float RayDistance() const { return rayDistance_; }

    ReactiveProperty<ObstacleType> RayHittingObstacleType{ObstacleType::None};
    Vector3 HitPosition;                          // where the last "Wall" hit was
    ReactiveProperty<Ref<SceneObject>> HitWallObj;
    Ref<SceneObject> PreviousHitWallObj;

private:
    CharacterModel* model_ = nullptr;
    Transform* myTransform_ = nullptr;
    float rayDistance_ = 1.5f;
    int layerMask_ = 1;                           // the default layer only
    int rayCastInterval_ = 4;                     // NPCs cast on every 4th frame
};

}  // namespace quill
