/*
 * Keeps a local radius and builds the Bullet sphere from it and the scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletShapes.h"

namespace quill {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    scale = AbsScale(scale);
    // Radius -0.5 under scale (1, 3, 2) gives 0.5 * 3 = 1.5.
    return MakeSphereShape(std::fabs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace quill
