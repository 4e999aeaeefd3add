#pragma once
// Collider: the shape of a scene object in the physics world. Concrete shapes are BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider and CharacterController.
//
//   flags        IsTrigger / SetTrigger (Enabled comes from Component)
//   placement    Center: offset in the object's local space; the shape follows the object's
//                world position, rotation and scale every time the world is queried or stepped
//   ownership    AttachedRigidbody: the nearest Rigidbody on this object or above it (worked out
//                again only after the scene's tree, components or enabled flags changed)
//   membership   IsInWorld: enabled on an active object; disabling, deactivating or destroying
//                takes it out (overlapping triggers get their exit at once)
//
// Trigger colliders are not solid: nothing collides with them, ray casts skip them unless asked,
// and overlaps with them raise OnTriggerEnter / Stay / Exit when a Rigidbody or a
// CharacterController is on one side of the pair.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

class btCollisionShape;

namespace quill {

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

enum class Axis { X = 0, Y = 1, Z = 2 };

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    // ---- Flags and placement ---------------------------------------------------------------
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);

    // ---- Relations -------------------------------------------------------------------------
    // The nearest active Rigidbody here or above.
    Rigidbody* AttachedRigidbody() const {
        const AttachedLookup& last = attached_;
        const bool same = last.hierarchy == SceneObject::HierarchyGeneration() &&
                          last.components == SceneObject::ComponentGeneration() &&
                          last.enabled == Component::EnabledGeneration() &&
                          (last.asComponent == nullptr || !last.asComponent->IsDestroyed());
        return same ? last.body : LookUpAttachedRigidbody();
    }
    bool IsInWorld() const { return entry_ != nullptr; }
    const std::string& Tag() const;                            // the owner's tag
    SceneObject* Object() const { return Owner(); }            // the owner

    // ---- Life cycle ------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape at the given world scale (absolute values), centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    // World pose of the shape's origin. Default: the object's pose moved by the scaled centre.
    virtual void ShapePose(Vector3& position, Quaternion& rotation) const;
    // Called by setters of the concrete shapes: rebuild the shape before the next query.
    void MarkShapeDirty();
    PhysicsWorld* Registration() const { return physics_; }   // the physics world it is in, if any

private:
    friend class PhysicsWorld;

    // What AttachedRigidbody last found, and the scene's counts it holds for: its answer can
    // only change with a parent, an active flag, a component list or an enabled flag, and each
    // of those bumps one of the counts (a destroy bumps them too, after the flag is set).
    struct AttachedLookup {
        uint64_t hierarchy = 0;
        uint64_t components = 0;
        uint64_t enabled = 0;
        Rigidbody* body = nullptr;
        const Component* asComponent = nullptr;               // the same body, for its destroyed flag
    };
    Rigidbody* LookUpAttachedRigidbody() const;              // finds it again and keeps the answer
    Rigidbody* FindAttachedRigidbody() const;

    bool trigger_ = false;
    Vector3 center_;
    PhysicsWorld* physics_ = nullptr;                          // where this is registered
    PhysicsEntry* entry_ = nullptr;                            // its record there
    mutable AttachedLookup attached_;                          // not copied: a copy looks again
};

}  // namespace quill
