#include "platform/physics/Collider.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/ObjectTree.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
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

// A body destroyed while its object's other components hear OnDestroy is no longer found,
// though the counts move only after that object is done: AttachedRigidbody checks its flag.
Rigidbody* Collider::LookUpAttachedRigidbody() const {
    Rigidbody* body = FindAttachedRigidbody();
    attached_ = {SceneObject::HierarchyGeneration(), SceneObject::ComponentGeneration(), Component::EnabledGeneration(),
                 body, body};
    return body;
}

Rigidbody* Collider::FindAttachedRigidbody() const {
    for (const SceneObject* o = Owner(); o != nullptr; o = o->Parent())
        for (Rigidbody* body : o->ComponentsOfType<Rigidbody>())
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

// ---- Readers of the physics components in template files --------------------------------
// They all sit here, in the file every collider needs, so that a program that uses any physics
// component can read all of them from data: the linker keeps a reader only with its file.

namespace {
// "isTrigger" and "center", common to the shapes.
void ReadColliderFields(Collider& collider, const Fields& f) {
    collider.SetTrigger(f.Bool("isTrigger", collider.IsTrigger()));
    collider.SetCenter(f.Vec3("center", collider.Center()));
}
}  // namespace

QUILL_COMPONENT_READER(BoxCollider, [](BoxCollider& box, const Fields& f) {
    ReadColliderFields(box, f);
    box.SetSize(f.Vec3("size", box.Size()));
});

QUILL_COMPONENT_READER(SphereCollider, [](SphereCollider& sphere, const Fields& f) {
    ReadColliderFields(sphere, f);
    sphere.SetRadius(f.Float("radius", sphere.Radius()));
});

// "direction" is the axis by name ("X", "Y", "Z") or by the engine's number (0, 1, 2).
QUILL_COMPONENT_READER(CapsuleCollider, [](CapsuleCollider& capsule, const Fields& f) {
    ReadColliderFields(capsule, f);
    capsule.SetRadius(f.Float("radius", capsule.Radius()));
    capsule.SetHeight(f.Float("height", capsule.Height()));
    if (f.Raw("direction").is_number()) {
        const int axis = f.Int("direction");
        if (axis < 0 || axis > 2) return f.Fail("field \"direction\": axis " + std::to_string(axis) + " is not 0, 1 or 2");
        capsule.SetDirection(static_cast<Axis>(axis));
    } else {
        capsule.SetDirection(f.Choice("direction", capsule.Direction(),
                                      {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}}));
    }
});

// "vertices": [[x, y, z], ...] (none: the unit cube). "convex" may be written; a mesh collider
// always collides as the convex hull of its vertices.
QUILL_COMPONENT_READER(MeshCollider, [](MeshCollider& mesh, const Fields& f) {
    ReadColliderFields(mesh, f);
    f.Bool("convex", true);
    const auto& list = f.Raw("vertices");
    if (list.is_null()) return;
    const auto isPoint = [](const nlohmann::json& v) {
        return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
    };
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), isPoint))
        return f.Fail("field \"vertices\" must be a list of [x, y, z]");
    if (list.size() < 4) return f.Fail("field \"vertices\": a hull needs at least 4 vertices");
    std::vector<Vector3> vertices;
    for (const auto& v : list) vertices.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    mesh.SetVertices(std::move(vertices));
});

QUILL_COMPONENT_READER(Rigidbody, [](Rigidbody& body, const Fields& f) {
    body.SetUseGravity(f.Bool("useGravity", body.UseGravity()));
    body.SetKinematic(f.Bool("isKinematic", body.IsKinematic()));
    const float mass = f.Float("mass", body.Mass());
    if (!(mass > 0)) return f.Fail("field \"mass\" must be above 0");
    body.SetMass(mass);
});

QUILL_COMPONENT_READER(CharacterController, [](CharacterController& controller, const Fields& f) {
    controller.SetCenter(f.Vec3("center", controller.Center()));
    controller.SetRadius(f.Float("radius", controller.Radius()));
    controller.SetHeight(f.Float("height", controller.Height()));
    controller.SetSlopeLimit(f.Float("slopeLimit", controller.SlopeLimit()));
    controller.SetSkinWidth(f.Float("skinWidth", controller.SkinWidth()));
});

}  // namespace quill
