/*
 * Holds a capsule's sizes and axis, marks the shape dirty on every change, and builds the Bullet
 * capsule at world scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletShapes.h"

namespace quill {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    scale = AbsScale(scale);
    float along = scale.y, across = std::max(scale.x, scale.z);
    if (direction_ == Axis::X) {
        along = scale.x;
        across = std::max(scale.y, scale.z);
    } else if (direction_ == Axis::Z) {
        along = scale.z;
        across = std::max(scale.x, scale.y);
    }
    // Setters keep the sign they are given, so it is dropped here: radius -0.5 and height 2 along
    // Y at scale (1, 3, 2) give radius 1, height 6.
    return MakeCapsuleShape(std::fabs(radius_) * across, std::fabs(height_) * along, direction_);
}

}  // namespace quill
