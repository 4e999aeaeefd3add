#pragma once
// The bases of the scene-wide managers of which one instance is wanted.
//
//   SceneSingleton<T>     I() finds the first live T of the loaded scenes and caches it (empty
//                         when there is none; the cache reads empty again once that object is
//                         destroyed, so the next scene's manager is found after a reload). An
//                         object with IsDontDestroy set survives scene loads, unless another T
//                         already is I(): then the newcomer destroys itself when it wakes.
//   AttSceneSingleton<T>  the same look-up, and when nothing is found, T::CreateInstance() makes
//                         one (for types that provide it, like the tracking-consent manager made
//                         from its template). Every instance that is not I() destroys itself
//                         when it wakes; the first always survives scene loads.
//
// A derived class that overrides Awake calls the base's Awake first and does nothing more when
// its object is then pending destroy.

#include <concepts>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {

namespace singleton_detail {

// The cached instance, else the first live T of the loaded scenes (cached from then on).
template <class T>
T* Find(Ref<T>& instance) {
    if (T* cached = instance.Get()) return cached;
    if (!World::HasCurrent()) return nullptr;
    instance.Reset(World::Current().FindObjectOfType<T>());
    return instance.Get();
}

// A newly woken `self`: destroyed when `current` is another instance, else made the instance and
// kept across scene loads.
template <class T>
void KeepFirst(T* self, T* current, Ref<T>& instance) {
    if (current != nullptr && current != self) {
        World::Current().Destroy(self->Owner());
        return;
    }
    instance.Reset(self);
    World::Current().DontDestroyOnLoad(self->Owner());
}

}  // namespace singleton_detail

template <class T>
class SceneSingleton : public Component {
public:
    bool IsDontDestroy = false;  // set per object in the scene: survive scene loads

    // The instance: the cached one, else the first live T of the loaded scenes (nullptr when
    // there is none).
    static T* I() { return singleton_detail::Find(instance); }

    void Awake() override {
        if (IsDontDestroy) singleton_detail::KeepFirst(static_cast<T*>(this), I(), instance);
    }

protected:
    static inline Ref<T> instance;
};

template <class T>
class AttSceneSingleton : public Component {
public:
    // The instance: the cached one, else the first live T, else one made by T::CreateInstance()
    // where T provides it (nullptr when there is none).
    static T* I() {
        T* found = singleton_detail::Find(instance);
        if constexpr (requires { { T::CreateInstance() } -> std::convertible_to<T*>; }) {
            if (found == nullptr && World::HasCurrent()) {
                instance.Reset(T::CreateInstance());
                found = instance.Get();
            }
        }
        return found;
    }

    void Awake() override { singleton_detail::KeepFirst(static_cast<T*>(this), I(), instance); }

protected:
    static inline Ref<T> instance;
};

}  // namespace quill
