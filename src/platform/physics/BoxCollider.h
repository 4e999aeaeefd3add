#pragma once
// BoxCollider: an axis-aligned box in the object's local space, scaled and rotated with it.

#include "platform/physics/Collider.h"

namespace quill {

class BoxCollider final : public Collider {
    QUILL_COMPONENT(BoxCollider)
public:
    Vector3 Size() const { return size_; }                    // local edge lengths (default 1,1,1)
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace quill
