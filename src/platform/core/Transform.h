#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent, and the
// parent-child tree. Every scene object has exactly one; it is its first component.
//
//   local pose    LocalPosition / LocalRotation / LocalScale / LocalEulerAngles
//   world pose    Position / Rotation / EulerAngles / LossyScale, and their setters
//   directions    Forward / Right / Up (and SetForward)
//   conversions   TransformPoint / InverseTransformPoint / TransformDirection / ...
//   motion        Translate / Rotate / LookAt
//   tree          Parent / SetParent / ChildCount / GetChild / Find / sibling index
//   watching      AddPoseWatcher: hear every change of this transform's world pose (its own
//                 move, an ancestor's, a new parent), so that a system syncs only what moved;
//                 setting a value the transform already holds (the same bits) is no change

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quill {

enum class Space { World, Self };

class Transform;

// Hears when the world pose of the transform it watches changes. PoseChanged runs inside the
// change, for every change: it should only note the move (it must not add or remove watchers).
// A watcher watches one transform at a time and stops when either of them is gone.
class PoseWatcher {
public:
    virtual void PoseChanged() = 0;
    Transform* Watched() const { return watched_; }

protected:
    PoseWatcher() = default;
    PoseWatcher(const PoseWatcher&) = delete;
    PoseWatcher& operator=(const PoseWatcher&) = delete;
    ~PoseWatcher();

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    PoseWatcher* next_ = nullptr;                           // the next watcher of the same transform
};

class Transform final : public Component {
    QUILL_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& other);                     // the pose only: watchers stay behind
    ~Transform() override;

    // ---- Local pose ------------------------------------------------------------------------
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // ---- World pose ------------------------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 LossyScale() const;                           // product of the scales up the tree
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return WorldToLocal(); }

    // ---- Directions ------------------------------------------------------------------------
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    // ---- Conversions -----------------------------------------------------------------------
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

    // ---- Motion ----------------------------------------------------------------------------
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    // ---- Tree ------------------------------------------------------------------------------
    Transform* Parent() const;
    // Moves this under `parent` (nullptr: to the scene root). With worldPositionStays the world
    // pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or by a path "a/b/c" of names below this transform.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root() const;
    bool IsChildOf(const Transform* other) const;        // this or an ancestor is `other`

    // Bumped whenever this or an ancestor's pose changes (physics and renderer sync on it).
    uint64_t Version() const { return version_; }
    // Starts / stops telling `watcher` about pose changes (a watcher elsewhere moves here).
    void AddPoseWatcher(PoseWatcher& watcher);
    void RemovePoseWatcher(PoseWatcher& watcher);

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    Vector3 ParentScale() const;
    const Matrix4& WorldToLocal() const;                      // the inverse of world_, kept with it

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4 world_;
    mutable bool dirty_ = true;
    mutable Matrix4 worldInverse_;
    mutable bool inverseDirty_ = true;                      // world_ was worked out again since
    uint64_t version_ = 1;
    PoseWatcher* watchers_ = nullptr;
};

}  // namespace quill
