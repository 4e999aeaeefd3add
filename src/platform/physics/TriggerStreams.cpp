/*
 * Turns the physics world's trigger callbacks for one object into a stream of the other colliders.
 * Each subscription adds its own trigger and destroy listeners, and disposing it removes both.
 */
#include "platform/physics/TriggerStreams.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {

Observable<Collider*> OnTriggerAsObservable(SceneObject& object, TriggerPhase phase) {
    PhysicsWorld* physics = &PhysicsWorld::Of(World::Current());
    return Observable<Collider*>([physics, lifetime = physics->Lifetime(), target = Ref<SceneObject>(&object),
                                  phase](Observer<Collider*> down) {
        // The stream may be subscribed long after it was made; with the object or physics world
        // gone it completes at once.
        SceneObject* o = target.Get();
        if (o == nullptr || lifetime.expired()) {
            down.Completed();
            return Subscription();
        }
        const uint64_t listener = physics->AddTriggerListener(*o, [down, phase](TriggerPhase p, Collider&, Collider& other) {
            if (p == phase) down.Next(&other);
        });
        const uint64_t onDestroy = o->AddDestroyListener([down] { down.Completed(); });
        return Subscription([physics, lifetime, target, listener, onDestroy] {
            // physics is a raw pointer, so lifetime must be checked before it is used.
            if (lifetime.expired()) return;
            physics->RemoveTriggerListener(listener);
            if (SceneObject* alive = target.Get()) alive->RemoveDestroyListener(onDestroy);
        });
    });
}

}  // namespace quill
