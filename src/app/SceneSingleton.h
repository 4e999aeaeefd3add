#pragma once
// SceneSingleton<T>: base of scene managers of which one instance is wanted (the camera
// manager, the spawner, the popup manager, ...). `I()` finds the first live T in the loaded
// scenes and caches it; the cache reads empty again once that object is destroyed, so the
// next scene's manager is found after a reload.
//
// With `IsDontDestroy` set on an object, the first one survives scene loads and any later
// copy destroys itself when it wakes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {

template <class T>
class SceneSingleton : public Component {
public:
    bool IsDontDestroy = false;                     // survive scene loads (first instance only)

    // The instance: the cached one, else the first live T of the loaded scenes (nullptr when
    // there is none).
    static T* I() {
        if (T* cached = instance.Get()) return cached;
        if (!World::HasCurrent()) return nullptr;
        instance.Reset(World::Current().FindObjectOfType<T>());
        return instance.Get();
    }

    // Derived classes that wake themselves call this first.
    void Awake() override {
        if (!IsDontDestroy) return;
        T* current = I();
        if (current != nullptr && current != static_cast<T*>(this)) {
            World::Current().Destroy(Owner());
            return;
        }
        instance.Reset(static_cast<T*>(this));
        World::Current().DontDestroyOnLoad(Owner());
    }

protected:
    static inline Ref<T> instance;
};

}  // namespace quill
