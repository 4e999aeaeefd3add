/*
 * Stores a local position, rotation and scale and derives the world pose by climbing the parents.
 * A value changed through the local setters goes to MarkDirty, which flags this transform and its
 * descendants, raises their versions and calls their watchers; the world matrix and its inverse
 * are rebuilt when next asked for. World setters convert into the parent's space and end in the
 * local setters, so change detection sits in one place. SetParent and SetSiblingIndex edit the
 * child lists, which belong to SceneObject.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // A watcher can outlive this transform; clearing watched_ keeps its destructor from calling
    // RemovePoseWatcher on a dead object.
    for (PoseWatcher* w = watchers_; w != nullptr; w = w->next_) w->watched_ = nullptr;
}

PoseWatcher::~PoseWatcher() {
    if (watched_ != nullptr) watched_->RemovePoseWatcher(*this);
}

void Transform::AddPoseWatcher(PoseWatcher& watcher) {
    if (watcher.watched_ == this) return;
    // A watcher has a single next_ link, so it must leave its old list before it joins this one at
    // the front.
    if (watcher.watched_ != nullptr) watcher.watched_->RemovePoseWatcher(watcher);
    watcher.watched_ = this;
    watcher.next_ = watchers_;
    watchers_ = &watcher;
}

void Transform::RemovePoseWatcher(PoseWatcher& watcher) {
    if (watcher.watched_ != this) return;
    // link points at the pointer that leads to the current watcher, be it the head or some next_,
    // so unlinking the first one needs no case of its own.
    for (PoseWatcher** link = &watchers_; *link != nullptr; link = &(*link)->next_) {
        if (*link != &watcher) continue;
        *link = watcher.next_;
        break;
    }
    watcher.watched_ = nullptr;
    watcher.next_ = nullptr;
}

void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    for (PoseWatcher* w = watchers_; w != nullptr; w = w->next_) w->PoseChanged();
    if (Owner() == nullptr) return;
    // Goes down even where a child is already dirty: its version and watchers must still register
    // this further change.
    for (const auto& child : Owner()->Children()) child->GetTransform()->MarkDirty();
}

namespace {
// The same bits: setting a value a transform already holds is no change (and a NaN set again
// is the same NaN), so nothing below it, and no watcher, has anything to redo.
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==: 0.0 and -0.0 have different bits, so replacing one with the other is
    // passed on as a change.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    const Quaternion unit = q.Normalized();
    if (SameBits(unit, localRotation_)) return;
    localRotation_ = unit;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    MarkDirty();
}

Transform* Transform::Parent() const {
    const SceneObject* owner = Owner();
    return owner != nullptr && owner->Parent() != nullptr ? owner->Parent()->GetTransform() : nullptr;
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        const Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
        const Transform* parent = Parent();
        // The parent's call refreshes any dirty ancestor first. Local stands on the right, so a
        // point passes through this pose and then the parent's.
        world_ = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
        dirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

// A parent's inverse serves every child placed in its space (SetPosition) until it moves.
const Matrix4& Transform::WorldToLocal() const {
    const Matrix4& world = LocalToWorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = world.Inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::Position() const {
    const Matrix4& m = LocalToWorldMatrix();
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    // Built from rotations alone, as scale would distort axes taken from the matrix; normalizing
    // stops rounding errors from adding up over the levels.
    return parent != nullptr ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    // Undoes the parent's turn first: with the parent at 90 degrees about Y and 120 wanted, the
    // local rotation becomes 30.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::ParentScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() : Vector3::One();
}

Vector3 Transform::LossyScale() const { return Vector3::Scale(ParentScale(), localScale_); }

void Transform::Translate(Vector3 delta, Space space) {
    // Self turns delta by the rotation only, so the object's scale does not stretch the distance
    // moved.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplied on the right, the turn is about the object's own axes; on the left, as below,
        // it is about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 direction = worldTarget - Position();
    // The length is squared, so this skips targets nearer than 0.000001 units, which give no
    // usable direction.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* self = Owner();
    SceneObject* newParent = parent != nullptr ? parent->Owner() : nullptr;
    if (self == nullptr || self->Parent() == newParent) return;
    if (parent != nullptr && parent->IsChildOf(this)) return;  // would make a cycle
    // Taken before relinking, since these getters climb the parents and would afterwards answer
    // for the new place.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = self->ActiveInHierarchy();

    if (self->IsTemplate()) {
        // Templates are rearranged only while being built; no world to tell.
        auto keep = self->shared_from_this();
        if (SceneObject* old = self->parent_) {
            auto& siblings = old->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
        }
        self->parent_ = newParent;
        SceneObject::HierarchyChanged(*self);
        if (newParent != nullptr) newParent->children_.push_back(keep);
    } else {
        World& world = World::Current();
        auto keep = world.Detach(*self);
        self->parent_ = newParent;
        // Must precede the ActiveInHierarchy call below, which could otherwise return the answer
        // cached under the old parent.
        SceneObject::HierarchyChanged(*self);
        if (newParent != nullptr) {
            newParent->children_.push_back(std::move(keep));
        } else {
            world.AttachRoot(std::move(keep));
        }
        const bool isActive = self->ActiveInHierarchy();
        if (wasActive && !isActive) world.Deactivate(*self);
        if (!wasActive && isActive) world.Activate(*self);
    }

    if (worldPositionStays) {
        const Vector3 ps = ParentScale();
        // Divides out the new parent's scale per axis: world 6 under parent 2 gives 3. A zero
        // parent axis gives 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
}

int Transform::ChildCount() const { return Owner() != nullptr ? static_cast<int>(Owner()->Children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (Owner() == nullptr || index < 0 || index >= ChildCount()) return nullptr;
    return Owner()->Children()[static_cast<size_t>(index)]->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (int i = 0; i < ChildCount(); ++i) {
        Transform* child = GetChild(i);
        if (child->Owner()->Name() != head) continue;
        if (slash == std::string::npos) return child;
        // A miss goes on to the next child of the same name: for "a/b" with two children a, the
        // second is searched when the first has no b.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const SceneObject* self = Owner();
    if (self == nullptr) return 0;
    const auto& siblings = self->Parent() != nullptr ? self->Parent()->Children() : World::Current().Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = Owner();
    if (self == nullptr || self->Parent() == nullptr) return;
    auto& siblings = self->Parent()->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == self; });
    if (it == siblings.end()) return;
    auto keep = *it;
    siblings.erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // SetAsLastSibling would pass 3 here, clamped to 2, which is the end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(keep));
    SceneObject::HierarchyChanged(*self);  // the order of children is what the UI draws and hits by
}

void Transform::SetAsLastSibling() {
    if (Owner() != nullptr && Owner()->Parent() != nullptr)
        SetSiblingIndex(static_cast<int>(Owner()->Parent()->Children().size()));
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->Parent() != nullptr) t = t->Parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t != nullptr; t = t->Parent())
        if (t == other) return true;
    return false;
}

}  // namespace quill
