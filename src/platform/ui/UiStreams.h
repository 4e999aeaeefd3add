#pragma once
// Streams of control events, for code that filters and limits them before acting (the first
// click only, one click per interval):
//
//   ListenerStream(control, &Control::Event)   an Observable of the event's values (Unit for
//                                              events without a value)
//
// Subscribing adds a listener to the control's event and disposing removes it, so a stream's
// handler runs among the control's other listeners in the order they were added. A control
// that is destroyed sends nothing more; disposing afterwards is harmless.

#include <memory>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/UiEvent.h"

namespace quill {

template <class C>
Observable<Unit> ListenerStream(C* control, UiEvent<>& (C::*event)()) {
    const Ref<C> ref(control);
    return Observable<Unit>([ref, event](Observer<Unit> observer) -> Subscription {
        C* c = ref.Get();
        if (c == nullptr) return Subscription();
        const auto target = std::make_shared<Observer<Unit>>(std::move(observer));
        const uint64_t id = (c->*event)().AddListener([target] { target->Next(Unit{}); });
        return Subscription([ref, event, id] {
            if (C* alive = ref.Get()) (alive->*event)().RemoveListener(id);
        });
    });
}

template <class C, class A>
Observable<std::decay_t<A>> ListenerStream(C* control, UiEvent<A>& (C::*event)()) {
    using T = std::decay_t<A>;
    const Ref<C> ref(control);
    return Observable<T>([ref, event](Observer<T> observer) -> Subscription {
        C* c = ref.Get();
        if (c == nullptr) return Subscription();
        const auto target = std::make_shared<Observer<T>>(std::move(observer));
        const uint64_t id = (c->*event)().AddListener([target](A value) { target->Next(value); });
        return Subscription([ref, event, id] {
            if (C* alive = ref.Get()) (alive->*event)().RemoveListener(id);
        });
    });
}

}  // namespace quill
