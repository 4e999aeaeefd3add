#pragma once
// Rigidbody: makes an object a moving body of the physics world. Its colliders and the
// colliders of its children (down to the next Rigidbody) belong to it.
//
//   kinematic    moved only by its transform; pushes dynamic bodies, is not pushed
//   dynamic      the physics step moves it: gravity (when on), its velocity, and contact with
//                solid colliders; the step writes the new pose to the transform. Moving the
//                transform (or a parent) teleports it and keeps the velocity.
//
// Either kind makes its trigger overlaps report: a trigger pair reports only when a Rigidbody
// or a CharacterController is on one side.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quill {

class PhysicsWorld;
struct PhysicsBody;

class Rigidbody final : public Component {
    QUILL_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // ---- Settings --------------------------------------------------------------------------
    bool UseGravity() const { return useGravity_; }           // default on
    void SetUseGravity(bool on);
    bool IsKinematic() const { return kinematic_; }           // default off
    void SetKinematic(bool kinematic);
    float Mass() const { return mass_; }                      // default 1 (kg)
    void SetMass(float mass);                                 // clamped to > 0

    // ---- Motion ----------------------------------------------------------------------------
    Vector3 Velocity() const;                                 // units per second
    void SetVelocity(Vector3 velocity);

    // ---- Life cycle ------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    bool useGravity_ = true;
    bool kinematic_ = false;
    float mass_ = 1.0f;
    Vector3 velocity_;                                         // kept while out of the world
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace quill
