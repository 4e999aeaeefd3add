#pragma once
// Subject<T>: a stream that code pushes values into (OnNext), delivered at once to every
// subscriber in the order of subscription.
//
//   pushing       OnNext / OnCompleted / OnError (after completion nothing more is delivered,
//                 and a new subscriber is completed at once)
//   subscribing   Subscribe and the operators of Observable<T>, or AsObservable()
//
// Subscribing or disposing from inside a delivery is safe: a new subscriber gets values from
// the next OnNext on, a disposed one gets nothing more. A copy of a subject starts without
// subscribers (so a copied component gets its own). A destroyed subject delivers nothing more;
// its subscriptions can still be disposed.

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "platform/reactive/Observable.h"

namespace quill {
namespace detail {

// The subscriber list shared by subjects and observable values.
template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    struct Slot {
        Observer<T> observer;
        bool alive = true;
    };

    // Adds a subscriber; `slot` receives it so the caller can deliver to it alone.
    Subscription Add(Observer<T> observer, std::shared_ptr<Slot>* slot = nullptr) {
        if (completed_) {
            if (error_) observer.Error(error_);
            else observer.Completed();
            return Subscription();
        }
        auto added = std::make_shared<Slot>(Slot{std::move(observer)});
        slots_.push_back(added);
        if (slot != nullptr) *slot = added;
        return Subscription([core = this->weak_from_this(), weak = std::weak_ptr<Slot>(added)] {
            const auto s = weak.lock();
            if (s == nullptr || !s->alive) return;
            s->alive = false;
            if (const auto c = core.lock()) c->Forget();
        });
    }

    void Next(const T& value) {
        if (completed_) return;
        const auto keep = this->shared_from_this();
        Delivery delivery(*this);
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = slots_[i].get();
            if (slot->alive) slot->observer.Next(value);
        }
    }

    void DeliverTo(Slot& slot, const T& value) {
        const auto keep = this->shared_from_this();
        Delivery delivery(*this);
        if (slot.alive) slot.observer.Next(value);
    }

    void Complete(std::exception_ptr error) {
        if (completed_) return;
        completed_ = true;
        error_ = error;
        const auto keep = this->shared_from_this();
        Delivery delivery(*this);
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = slots_[i].get();
            if (!slot->alive) continue;
            slot->alive = false;
            ++dead_;
            if (error) slot->observer.Error(error);
            else slot->observer.Completed();
        }
    }

    bool HasObservers() const { return slots_.size() > dead_; }
    bool IsCompleted() const { return completed_; }

private:
    // Keeps slots in place while values are being delivered.
    struct Delivery {
        explicit Delivery(SubjectCore& core) : core(core) { ++core.delivering_; }
        ~Delivery() {
            if (--core.delivering_ == 0) core.Compact();
        }
        SubjectCore& core;
    };

    void Forget() {
        ++dead_;
        if (delivering_ == 0) Compact();
    }
    void Compact() {
        if (dead_ == 0) return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        dead_ = 0;
    }

    std::vector<std::shared_ptr<Slot>> slots_;  // subscription order
    size_t dead_ = 0;                           // disposed slots not yet removed
    int delivering_ = 0;
    bool completed_ = false;
    std::exception_ptr error_;
};

}  // namespace detail

template <class T>
class Subject : public ObservableSource<Subject<T>, T> {
public:
    Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) : Subject() {}                   // a copy starts without subscribers
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { core_->Next(value); }
    void OnCompleted() { core_->Complete(nullptr); }
    void OnError(std::exception_ptr error) { core_->Complete(error); }
    bool HasObservers() const { return core_->HasObservers(); }

    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<detail::SubjectCore<T>>(core_)](Observer<T> observer) {
            const auto core = weak.lock();
            return core != nullptr ? core->Add(std::move(observer)) : Subscription();
        });
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace quill
