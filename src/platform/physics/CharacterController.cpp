/*
 * Keeps the settings of an upright capsule and passes each move to the physics world it is
 * registered with. Size changes mark the shape dirty; the skin width does not, as BuildShape never
 * reads it.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace quill {

void CharacterController::SetRadius(float radius) {
    // The sign is dropped on entry, unlike in CapsuleCollider, so -0.5 reads back as 0.5 and
    // BuildShape needs no fabs.
    radius_ = std::fabs(radius);
    MarkShapeDirty();
}

void CharacterController::SetHeight(float height) {
    height_ = std::fabs(height);
    MarkShapeDirty();
}

void CharacterController::SetSkinWidth(float width) { skinWidth_ = std::max(0.0f, width); }

unsigned CharacterController::Move(Vector3 displacement) {
    PhysicsWorld* physics = Registration();
    if (physics == nullptr) return kCollidedNone;             // disabled or inactive: stays put
    return physics->MoveController(*this, displacement);
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    // Flags and velocity describe the last move, so without this reset a disabled controller would
    // still report ground and speed.
    flags_ = kCollidedNone;
    velocity_ = Vector3::Zero();
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(Vector3 scale) const {
    scale = AbsScale(scale);
    return MakeCapsuleShape(radius_ * std::max(scale.x, scale.z), height_ * scale.y, Axis::Y);
}

// The capsule stays upright whatever the object's rotation; only its centre turns with it.
void CharacterController::ShapePose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = GetTransform();
    position = t->TransformPoint(Center());
    rotation = Quaternion::Identity();
}

}  // namespace quill
