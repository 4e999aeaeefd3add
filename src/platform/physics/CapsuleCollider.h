#pragma once
// CapsuleCollider: a capsule along one local axis. Height is the full length, caps included;
// a height below twice the radius gives a sphere. The axis scale stretches the height, the
// larger of the other two scales the radius.

#include "platform/physics/Collider.h"

namespace quill {

class CapsuleCollider final : public Collider {
    QUILL_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return radius_; }                  // default 0.5
    void SetRadius(float radius);
    float Height() const { return height_; }                  // default 2
    void SetHeight(float height);
    Axis Direction() const { return direction_; }             // default Y
    void SetDirection(Axis axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace quill
