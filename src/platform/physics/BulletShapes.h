#pragma once
// Internal to the physics folder: Bullet shapes in engine units, and conversions between the
// engine's math types and Bullet's. Engine code outside src/platform/physics never sees Bullet.

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace quill {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

Vector3 AbsScale(Vector3 scale);
std::unique_ptr<btCollisionShape> MakeBoxShape(Vector3 halfExtents);
std::unique_ptr<btCollisionShape> MakeSphereShape(float radius);
// Full height, caps included; below 2 x radius the capsule is a sphere.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, Axis axis);
std::unique_ptr<btCollisionShape> MakeHullShape(const std::vector<Vector3>& points);

}  // namespace quill
