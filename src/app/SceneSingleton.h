#pragma once
// Base of the scene-wide managers of which one instance is wanted. `I()` finds the first live
// object of the type in the loaded scene and caches it; it stays empty when there is none. An
// instance created with `IsDontDestroy` survives scene loads, and a second such instance
// destroys itself.

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {

template <class T>
class SceneSingleton : public Component {
public:
    bool IsDontDestroy = false;  // set per object in the scene

    // The instance, or nullptr when the loaded scene holds none.
    static T* I() {
        if (T* cached = instance.Get()) return cached;
        if (!World::HasCurrent()) return nullptr;
        T* found = World::Current().FindObjectOfType<T>();
        instance.Reset(found);
        return found;
    }

    void Awake() override {
        if (!IsDontDestroy) return;
        T* current = I();
        if (current != nullptr && current != static_cast<T*>(this)) {
            Destroy(Owner());
            return;
        }
        instance.Reset(static_cast<T*>(this));
        DontDestroyOnLoad(Owner());
    }

private:
    static inline Ref<T> instance;
};

}  // namespace quill
