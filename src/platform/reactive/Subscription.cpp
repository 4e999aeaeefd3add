/*
 * Ends subscriptions through a shared Core: copies of a handle point at the same Core, whose
 * actions run on the first Dispose. The AddTo overloads tie that Core to the end of something
 * else, by a destroy listener or by joining a group. A group is a list of such handles, so a
 * subscription can be ended through the group or through any other copy.
 */
#include "platform/reactive/Subscription.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace quill {

// ---- Subscription --------------------------------------------------------------------------

void Subscription::Core::Dispose() {
    if (disposed) return;
    // Set before the actions run: an action that disposes again returns above, and one that adds
    // another action has it run at once.
    disposed = true;
    auto actions = std::move(onDispose);
    onDispose.clear();
    for (auto& action : actions)
        if (action) action();
}

void Subscription::Core::Add(std::function<void()> action) {
    if (!action) return;
    if (disposed) {
        action();
        return;
    }
    onDispose.push_back(std::move(action));
}

Subscription::Subscription(std::function<void()> onDispose) : core_(std::make_shared<Core>()) {
    core_->Add(std::move(onDispose));
}

void Subscription::Dispose() const {
    if (core_) core_->Dispose();
}

const Subscription& Subscription::AddTo(SceneObject* object) const {
    if (!core_ || core_->disposed) return *this;
    if (object == nullptr || !IsAlive(object)) {
        Dispose();
        return *this;
    }
    // The listener holds the Core weakly, so binding to a long-lived object does not keep the
    // state of an abandoned subscription alive.
    const uint64_t listener = object->AddDestroyListener([weak = std::weak_ptr<Core>(core_)] {
        if (auto core = weak.lock()) core->Dispose();
    });
    // Ended earlier: stop listening, so long-lived objects do not collect dead listeners.
    core_->Add([target = Ref<SceneObject>(object), listener] {
        if (SceneObject* o = target.Get()) o->RemoveDestroyListener(listener);
    });
    return *this;
}

const Subscription& Subscription::AddTo(const Component& component) const {
    if (component.IsDestroyed()) {
        Dispose();
        return *this;
    }
    return AddTo(component.Owner());
}

const Subscription& Subscription::AddTo(const Component* component) const {
    if (component == nullptr) {
        Dispose();
        return *this;
    }
    return AddTo(*component);
}

const Subscription& Subscription::AddTo(CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

// ---- CompositeDisposable -------------------------------------------------------------------

void CompositeDisposable::Add(Subscription subscription) {
    if (disposed_) {
        subscription.Dispose();
        return;
    }
    // Drop handles that ended on their own before the list grows.
    if (items_.size() >= 16 && items_.size() == items_.capacity())
        std::erase_if(items_, [](const Subscription& s) { return s.IsDisposed(); });
    // After a prune the push reuses the freed room: a full list of 16 with 10 ended shrinks to 6
    // and does not reallocate.
    items_.push_back(std::move(subscription));
}

void CompositeDisposable::Clear() {
    // Emptied before any handle ends, so an action may add to this group without disturbing the
    // loop. Such an addition stays held, unless Dispose has set disposed_ first.
    auto items = std::move(items_);
    items_.clear();
    for (const auto& item : items) item.Dispose();
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

size_t CompositeDisposable::Count() const {
    return static_cast<size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Subscription& s) { return !s.IsDisposed(); }));
}

}  // namespace quill
