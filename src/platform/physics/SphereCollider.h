#pragma once
// SphereCollider: a sphere around the centre; the radius grows with the largest axis of scale.

#include "platform/physics/Collider.h"

namespace quill {

class SphereCollider final : public Collider {
    QUILL_COMPONENT(SphereCollider)
public:
    float Radius() const { return radius_; }                  // local radius (default 0.5)
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace quill
