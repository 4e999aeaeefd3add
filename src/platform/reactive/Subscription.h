#pragma once
// Subscriptions: the handle that ends a stream subscription, and groups of them.
//
//   Subscription          copyable handle; Dispose ends it (once; later calls do nothing)
//   AddTo(object)         ends it when the scene object (or a component's object) is destroyed
//   AddTo(group)          ends it with a CompositeDisposable
//   CompositeDisposable   holds subscriptions and ends them together (and when it is destroyed)
//
// A subscription also ends by itself when its stream completes (a timer that fired, First,
// Take). Everything here is main-thread only.

#include <functional>
#include <memory>
#include <vector>

namespace quill {

class SceneObject;
class Component;
class CompositeDisposable;

class Subscription {
public:
    // The shared state behind a handle: actions run once on Dispose.
    struct Core {
        bool disposed = false;
        std::vector<std::function<void()>> onDispose;
        void Dispose();                            // runs and drops the actions
        void Add(std::function<void()> action);    // runs at once when already disposed
    };

    Subscription() = default;                                  // empty: nothing to end
    explicit Subscription(std::function<void()> onDispose);    // runs `onDispose` once
    explicit Subscription(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    void Dispose() const;                                      // ends it; idempotent
    bool IsDisposed() const { return !core_ || core_->disposed; }  // ended, or empty
    explicit operator bool() const { return core_ != nullptr; }    // holds a subscription

    // ---- Lifetime binding (each returns *this, so the result can still be stored) ------------
    const Subscription& AddTo(SceneObject* object) const;      // ends at once if the object is gone
    const Subscription& AddTo(const Component& component) const;  // bound to the component's object
    const Subscription& AddTo(const Component* component) const;  // the same; null ends it at once
    const Subscription& AddTo(CompositeDisposable& group) const;

private:
    std::shared_ptr<Core> core_;
};

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) {}            // a copy starts empty
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Subscription subscription);      // ended at once when this is disposed
    void Clear();                             // ends what it holds; stays usable
    void Dispose();                           // ends what it holds; later Adds end at once
    bool IsDisposed() const { return disposed_; }
    size_t Count() const;                     // subscriptions held that have not ended

private:
    std::vector<Subscription> items_;
    bool disposed_ = false;
};

}  // namespace quill
