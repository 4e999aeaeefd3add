#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>

namespace quill {
namespace {
// Shapes smaller than this are kept at this size so Bullet's algorithms stay well defined.
constexpr float kMinExtent = 1e-4f;
// Bullet rounds convex shapes by a margin; boxes keep it inside their extents, hulls add it.
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;
}  // namespace

Vector3 AbsScale(Vector3 scale) { return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}; }

std::unique_ptr<btCollisionShape> MakeBoxShape(Vector3 halfExtents) {
    const btVector3 half(std::max(halfExtents.x, kMinExtent), std::max(halfExtents.y, kMinExtent),
                         std::max(halfExtents.z, kMinExtent));
    auto box = std::make_unique<btBoxShape>(half);
    // A thin box must not have a margin thicker than itself.
    const float smallest = std::min({half.x(), half.y(), half.z()});
    box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> MakeSphereShape(float radius) {
    return std::make_unique<btSphereShape>(std::max(radius, kMinExtent));
}

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, Axis axis) {
    radius = std::max(radius, kMinExtent);
    const float cylinder = height - 2.0f * radius;
    if (cylinder <= kMinExtent) return MakeSphereShape(radius);
    switch (axis) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case Axis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> MakeHullShape(const std::vector<Vector3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : points) hull->addPoint(ToBullet(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace quill
