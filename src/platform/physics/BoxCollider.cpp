/*
 * Builds the box from edge lengths and object scale, halved because MakeBoxShape takes half
 * extents.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletShapes.h"

namespace quill {

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    const Vector3 s = AbsScale(size_);
    scale = AbsScale(scale);
    // Size 2 with scale -3 gives 2 * 3 * 0.5 = 3; mirroring cannot make an extent negative.
    return MakeBoxShape({s.x * scale.x * 0.5f, s.y * scale.y * 0.5f, s.z * scale.z * 0.5f});
}

}  // namespace quill
