#pragma once
// Trigger events of a scene object as reactive streams, for game code that filters and limits
// them before it reacts:
//
//   OnTriggerEnterAsObservable(object)   the other collider, each time one starts overlapping
//   OnTriggerStayAsObservable(object)    the other collider, once per physics step while overlapping
//   OnTriggerExitAsObservable(object)    the other collider, when an overlap ends
//
// The events are the ones the object's components get (see PhysicsWorld). A stream completes
// when the object is destroyed; bind subscriptions to an object with AddTo as usual.

#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/Observable.h"

namespace quill {

Observable<Collider*> OnTriggerAsObservable(SceneObject& object, TriggerPhase phase);
inline Observable<Collider*> OnTriggerEnterAsObservable(SceneObject& object) {
    return OnTriggerAsObservable(object, TriggerPhase::Enter);
}
inline Observable<Collider*> OnTriggerStayAsObservable(SceneObject& object) {
    return OnTriggerAsObservable(object, TriggerPhase::Stay);
}
inline Observable<Collider*> OnTriggerExitAsObservable(SceneObject& object) {
    return OnTriggerAsObservable(object, TriggerPhase::Exit);
}

}  // namespace quill
