/*
 * Each setter stores its value in the component first and then, while physics_ is set, calls
 * RefreshBody so the simulated body follows. OnEnable hands the component to the PhysicsWorld of
 * the current world; disabling, destroying and the destructor each remove it if physics_ is still
 * set. Velocity is read from and written to the physics world while attached, and velocity_
 * otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace quill {

// physics_ and body_ stay null in the copy, so two components never share one body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), useGravity_(other.useGravity_), kinematic_(other.kinematic_), mass_(other.mass_),
      velocity_(other.velocity_) {}

Rigidbody::~Rigidbody() {
    if (physics_ != nullptr) physics_->RemoveBody(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (physics_ != nullptr) physics_->RefreshBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (physics_ != nullptr) physics_->RefreshBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet takes mass 0 to mean a static body, so 0 or -2 is stored as 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (physics_ != nullptr) physics_->RefreshBody(*this);
}

Vector3 Rigidbody::Velocity() const { return physics_ != nullptr ? physics_->BodyVelocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (physics_ != nullptr) {
        physics_->SetBodyVelocity(*this, velocity);
    } else {
        velocity_ = velocity;
    }
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(World::Current()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (physics_ != nullptr) physics_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_ != nullptr) physics_->RemoveBody(*this);
}

}  // namespace quill
