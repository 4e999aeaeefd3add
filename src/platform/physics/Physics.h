#pragma once
// Physics: the physics layer in one include, and shorthands on the current world.
//
//   Physics::Raycast(origin, direction, hit, maxDistance, layerMask, triggers)
//   Physics::OnTrigger(object, listener) / Physics::RemoveTriggerListener(id)
//   Physics::Gravity / SetGravity
//
// Colliders: BoxCollider, SphereCollider, CapsuleCollider, MeshCollider (convex), and the
// CharacterController; Rigidbody for moving bodies; LayerSettings / LayerMask for layers.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace quill::Physics {

inline constexpr float kInfinity = PhysicsWorld::kInfinity;

PhysicsWorld& Current();                                      // the current world's physics

inline bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                    int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Ignore) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
inline bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                    int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Ignore) {
    RaycastHit hit;
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
inline uint64_t OnTrigger(SceneObject& object, TriggerListener listener) {
    return Current().AddTriggerListener(object, std::move(listener));
}
inline void RemoveTriggerListener(uint64_t id) { Current().RemoveTriggerListener(id); }
inline Vector3 Gravity() { return Current().Gravity(); }
inline void SetGravity(Vector3 gravity) { Current().SetGravity(gravity); }

}  // namespace quill::Physics
