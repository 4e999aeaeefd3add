#pragma once
// MeshCollider: the convex hull of a mesh's vertices, in local space. Without vertices it is
// the engine's unit cube (edges of 1 around the centre), which is what course blocks use.

#include <vector>

#include "platform/physics/Collider.h"

namespace quill {

class MeshCollider final : public Collider {
    QUILL_COMPONENT(MeshCollider)
public:
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);          // empty: the unit cube
    bool Convex() const { return true; }                      // always collides as a convex hull

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    std::vector<Vector3> vertices_;
};

}  // namespace quill
