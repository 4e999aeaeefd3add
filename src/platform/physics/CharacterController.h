#pragma once
// CharacterController: an upright capsule that moves only when told to, by a displacement, and
// slides along the solid colliders in its way. It applies no gravity: callers move it down
// themselves. It is also a collider: ray casts hit it and it raises trigger events, as a
// Rigidbody would.
//
//   shape      Radius / Height (full, caps included) / Center (local offset of the capsule)
//   moving     Move(displacement) -> CollisionFlags; IsGrounded / Flags / Velocity of the last move
//   settings   SlopeLimit (steeper surfaces act as walls) / SkinWidth (gap kept to surfaces)
//
// Solid colliders of its own object and of the objects below it never block it. A disabled
// controller does not move and leaves the physics world.

#include "platform/physics/Collider.h"

namespace quill {

enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController final : public Collider {
    QUILL_COMPONENT(CharacterController)
public:
    // ---- Shape -----------------------------------------------------------------------------
    float Radius() const { return radius_; }                  // default 0.5
    void SetRadius(float radius);
    float Height() const { return height_; }                  // default 2
    void SetHeight(float height);

    // ---- Settings --------------------------------------------------------------------------
    float SlopeLimit() const { return slopeLimit_; }          // degrees, default 45
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float SkinWidth() const { return skinWidth_; }            // default 0.01
    void SetSkinWidth(float width);

    // ---- Moving ----------------------------------------------------------------------------
    // Moves the object by `displacement` (world units), stopping at and sliding along solid
    // colliders. Returns where the capsule touched during this move.
    unsigned Move(Vector3 displacement);
    bool IsGrounded() const { return (flags_ & kCollidedBelow) != 0; }  // last move touched below
    unsigned Flags() const { return flags_; }
    Vector3 Velocity() const { return velocity_; }            // last move / frame time

    void OnDisable() override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    void ShapePose(Vector3& position, Quaternion& rotation) const override;

private:
    friend class PhysicsWorld;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.01f;
    unsigned flags_ = kCollidedNone;
    Vector3 velocity_;
};

}  // namespace quill
