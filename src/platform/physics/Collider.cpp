#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace quill {

// A copy has the same shape settings but is not in any world until it is enabled there.
Collider::Collider(const Collider& other) : Component(other), trigger_(other.trigger_), center_(other.center_) {}

Collider::~Collider() {
    if (physics_ != nullptr) physics_->RemoveCollider(*this, false);
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    if (physics_ != nullptr) physics_->MarkDirty();            // picked up by the next sync
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    MarkShapeDirty();
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* o = Owner(); o != nullptr; o = o->Parent())
        for (Rigidbody* body : o->GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

const std::string& Collider::Tag() const {
    static const std::string kNone;
    return Owner() != nullptr ? Owner()->Tag() : kNone;
}

void Collider::OnEnable() { PhysicsWorld::Of(World::Current()).AddCollider(*this); }

void Collider::OnDisable() {
    if (physics_ != nullptr) physics_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (physics_ != nullptr) physics_->RemoveCollider(*this);
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = GetTransform();
    position = t->TransformPoint(center_);
    rotation = t->Rotation();
}

void Collider::MarkShapeDirty() {
    if (entry_ != nullptr) physics_->MarkShapeDirty(*this);
}

}  // namespace quill
