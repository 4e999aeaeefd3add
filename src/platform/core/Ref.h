#pragma once
// Safe references to scene objects and components.
//
//   Ref<T>   weak handle that reads empty once its target is destroyed (never dangles)
//   RefMap   old -> new table that Instantiate fills while copying a tree; components use it
//            in RemapReferences so that references inside a copy point into the copy

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace quill {

class SceneObject;
class Component;

// True while the target exists and has not been destroyed.
bool IsAlive(const SceneObject* object);
bool IsAlive(const Component* component);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }  // NOLINT: implicit, like assigning a pointer

    void Reset(T* target = nullptr) {
        if (target == nullptr) {
            ptr_.reset();
            raw_ = nullptr;
            return;
        }
        // Components and objects derive from enable_shared_from_this; alias to the exact type.
        auto owner = target->weak_from_this().lock();
        ptr_ = owner ? std::shared_ptr<T>(owner, target) : std::shared_ptr<T>();
        raw_ = owner ? target : nullptr;
    }

    // The target, or nullptr when it was never set or has been destroyed. Asks the weak handle
    // whether the memory is still there (a read) instead of locking it (two atomic updates):
    // references are read on the main thread only.
    T* Get() const { return raw_ != nullptr && !ptr_.expired() && IsAlive(raw_) ? raw_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // The raw pointer as last set, alive or not (for remapping only).
    T* Unchecked() const { return ptr_.expired() ? nullptr : raw_; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;  // the target ptr_ was made for
};

class RefMap {
public:
    void AddObject(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
    void AddComponent(const Component* from, Component* to) { components_[from] = to; }

    SceneObject* MapObject(const SceneObject* from) const {
        const auto it = objects_.find(from);
        return it == objects_.end() ? nullptr : it->second;
    }
    Component* MapComponent(const Component* from) const {
        const auto it = components_.find(from);
        return it == components_.end() ? nullptr : it->second;
    }

    // Points `ref` at the copy of its target when the target was copied; otherwise leaves it.
    template <class T>
    void Remap(Ref<T>& ref) const {
        T* old = ref.Unchecked();
        if (old == nullptr) return;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (Component* copy = MapComponent(old)) ref.Reset(static_cast<T*>(copy));
        } else {
            if (SceneObject* copy = MapObject(old)) ref.Reset(copy);
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace quill
