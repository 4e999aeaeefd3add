/*
 * Builds a convex hull from scaled vertices, or a box when there are none.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/BulletShapes.h"

namespace quill {

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    // The box helper takes half extents, so a scale of 1 gives edges of 1.
    if (vertices_.empty()) return MakeBoxShape(scale * 0.5f);
    std::vector<Vector3> scaled;
    scaled.reserve(vertices_.size());
    for (const Vector3& v : vertices_) scaled.push_back({v.x * scale.x, v.y * scale.y, v.z * scale.z});
    return MakeHullShape(scaled);
}

}  // namespace quill
