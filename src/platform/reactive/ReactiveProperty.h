#pragma once
// ReactiveProperty<T>: an observable value. Setting a different value notifies the subscribers
// in the order they subscribed; setting an equal value notifies nobody. A new subscriber gets
// the current value at once, unless it subscribes through SkipLatestValueOnSubscribe().
//
//   value         Value() / SetValue(v) / SetValueAndForceNotify(v)
//   subscribing   Subscribe(...) and the operators of Observable<T> (current value first),
//                 AsObservable(), SkipLatestValueOnSubscribe() (changes only)
//
// T needs ==. Subscribers see the value that was set even if an earlier subscriber sets another
// one meanwhile (that one is delivered, nested, as its own change). A copy holds the same value
// and no subscribers (so a copied component gets its own); main thread only.

#include <memory>
#include <utility>

#include "platform/reactive/Subject.h"

namespace quill {

template <class T>
class ReactiveProperty : public ObservableSource<ReactiveProperty<T>, T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : core_(std::make_shared<Core>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return core_->value; }
    // Stores `value` and notifies when it differs from the current one.
    void SetValue(const T& value) {
        if (core_->value == value) return;
        SetValueAndForceNotify(value);
    }
    // Stores `value` and notifies even when it is equal.
    void SetValueAndForceNotify(const T& value) {
        core_->value = value;
        const T sent = core_->value;
        core_->Next(sent);
    }
    bool HasObservers() const { return core_->HasObservers(); }

    // The current value at subscription, then every change.
    Observable<T> AsObservable() const { return Stream(true); }
    // Every change from now on, without the current value.
    Observable<T> SkipLatestValueOnSubscribe() const { return Stream(false); }

private:
    struct Core : detail::SubjectCore<T> {
        explicit Core(T initial) : value(std::move(initial)) {}
        T value;
    };

    Observable<T> Stream(bool withCurrent) const {
        return Observable<T>([weak = std::weak_ptr<Core>(core_), withCurrent](Observer<T> observer) {
            const auto core = weak.lock();
            if (core == nullptr) return Subscription();
            std::shared_ptr<typename detail::SubjectCore<T>::Slot> slot;
            Subscription subscription = core->Add(std::move(observer), &slot);
            if (withCurrent && slot != nullptr) {
                const T current = core->value;
                core->DeliverTo(*slot, current);
            }
            return subscription;
        });
    }

    std::shared_ptr<Core> core_;
};

}  // namespace quill
