#pragma once
// Observable<T>: a stream of values, and the operators the game filters and limits streams with.
//
//   values       Unit (an event without a value), Observer<T> (next / completed / error)
//   subscribing  Subscribe(onNext) / Subscribe(onNext, onCompleted) / Subscribe(observer);
//                onNext may take the value or nothing
//   operators    Where (filter)  Select (map)  DistinctUntilChanged  Skip  Take  First
//                TakeWhile  ThrottleFirst (at most one value per interval)  AsUnit
//   sources      Subject, ReactiveProperty (Subject.h, ReactiveProperty.h), EveryUpdate,
//                EveryLateUpdate (FrameStreams.h), Timer, Interval (Timers.h), the message
//                broker (MessageBroker.h), worker results (WorkerScheduler.h)
//
// Streams are cold: each Subscribe builds its own chain of operator stages. A chain ends, and
// lets go of its source, when it is disposed, when a stage completes it (First, Take), or when
// the source completes. An error with no onError handler is rethrown where it was raised.
// Everything runs on the main thread.
//
// For source authors: never destroy an observer while calling it (mark it ended and drop it
// after the delivery), and deliver values to subscribers in the order they subscribed.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/reactive/Subscription.h"
#include "platform/routine/TimeKind.h"

namespace quill {

struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    std::function<void(std::exception_ptr)> onError;  // unset: the error is rethrown

    void Next(const T& value) const {
        if (onNext) onNext(value);
    }
    void Completed() const {
        if (onCompleted) onCompleted();
    }
    void Error(std::exception_ptr error) const {
        if (onError) onError(error);
        else std::rethrow_exception(error);
    }
};

template <class T>
class Observable;

namespace detail {

double StreamClockNow(TimeKind clock);  // the current world's clock

// One operator stage: subscribes `source` with an observer that hands each value to
// `onNext(value, sink, stage)`. Completion and errors pass straight through. Disposing the
// returned subscription (the stage) ends the stage and its source subscription.
template <class In, class Out, class OnNext>
Subscription Pipe(const std::function<Subscription(Observer<In>)>& source, Observer<Out> down, OnNext onNext) {
    auto stage = std::make_shared<Subscription::Core>();
    auto sink = std::make_shared<Observer<Out>>(std::move(down));
    Observer<In> upstream{
        [stage, sink, onNext = std::move(onNext)](const In& value) mutable {
            if (!stage->disposed) onNext(value, *sink, *stage);
        },
        [stage, sink] {
            if (stage->disposed) return;
            stage->Dispose();
            sink->Completed();
        },
        [stage, sink](std::exception_ptr error) {
            if (stage->disposed) return;
            stage->Dispose();
            sink->Error(error);
        }};
    if (source) {
        Subscription subscription = source(std::move(upstream));
        stage->Add([subscription] { subscription.Dispose(); });
    }
    return Subscription(stage);
}

// Turns onNext(value) or onNext() into the handler a stream calls.
template <class T, class F>
std::function<void(const T&)> NextHandler(F&& f) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(f));
    } else {
        static_assert(std::is_invocable_v<F&>, "onNext takes the value or nothing");
        return [g = std::forward<F>(f)](const T&) mutable { g(); };
    }
}

// Ends a stage after its last value.
template <class T>
void CompleteStage(const Observer<T>& sink, Subscription::Core& stage) {
    if (stage.disposed) return;
    stage.Dispose();
    sink.Completed();
}

}  // namespace detail

template <class T>
class Observable {
public:
    using Value = T;
    using SubscribeFn = std::function<Subscription(Observer<T>)>;

    Observable() = default;                                   // never emits
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    // ---- Subscribing -------------------------------------------------------------------------
    Subscription Subscribe(Observer<T> observer) const {
        return detail::Pipe<T, T>(subscribe_, std::move(observer),
                                  [](const T& value, const Observer<T>& sink, Subscription::Core&) { sink.Next(value); });
    }
    template <class F>
    Subscription Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>{detail::NextHandler<T>(std::forward<F>(onNext)), nullptr, nullptr});
    }
    template <class F, class G>
    Subscription Subscribe(F&& onNext, G&& onCompleted) const {
        return Subscribe(Observer<T>{detail::NextHandler<T>(std::forward<F>(onNext)),
                                     std::function<void()>(std::forward<G>(onCompleted)), nullptr});
    }

    // ---- Operators ---------------------------------------------------------------------------
    // Only the values for which `predicate` holds.
    Observable Where(std::function<bool(const T&)> predicate) const {
        return Chain([predicate = std::move(predicate)](const T& value, const Observer<T>& sink, Subscription::Core&) {
            if (predicate(value)) sink.Next(value);
        });
    }
    // Each value turned into selector(value).
    template <class F>
    auto Select(F selector) const {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Observable<U>([source = subscribe_, selector = std::move(selector)](Observer<U> down) {
            return detail::Pipe<T, U>(source, std::move(down),
                                      [selector](const T& value, const Observer<U>& sink, Subscription::Core&) {
                                          sink.Next(selector(value));
                                      });
        });
    }
    // Drops a value equal to the one before it (the first always passes).
    Observable DistinctUntilChanged() const {
        return Chain([last = std::optional<T>()](const T& value, const Observer<T>& sink, Subscription::Core&) mutable {
            if (last && *last == value) return;
            last = value;
            sink.Next(value);
        });
    }
    // Drops the first `count` values.
    Observable Skip(int count) const {
        return Chain([left = count](const T& value, const Observer<T>& sink, Subscription::Core&) mutable {
            if (left > 0) {
                --left;
                return;
            }
            sink.Next(value);
        });
    }
    // The first `count` values, then completes; 0 or less completes at once.
    Observable Take(int count) const {
        if (count <= 0) {
            return Observable([](Observer<T> down) {
                down.Completed();
                return Subscription();
            });
        }
        return Chain([left = count](const T& value, const Observer<T>& sink, Subscription::Core& stage) mutable {
            --left;
            sink.Next(value);
            if (left <= 0) detail::CompleteStage(sink, stage);
        });
    }
    Observable First() const { return Take(1); }
    Observable First(std::function<bool(const T&)> predicate) const { return Where(std::move(predicate)).Take(1); }
    // Values while `predicate` holds; the first value that fails completes the stream.
    Observable TakeWhile(std::function<bool(const T&)> predicate) const {
        return Chain([predicate = std::move(predicate)](const T& value, const Observer<T>& sink, Subscription::Core& stage) {
            if (!predicate(value)) {
                detail::CompleteStage(sink, stage);
                return;
            }
            sink.Next(value);
        });
    }
    // Passes a value, then drops every value until `seconds` have passed on `clock`.
    Observable ThrottleFirst(double seconds, TimeKind clock = TimeKind::Real) const {
        return Chain([seconds, clock, open = false, next = 0.0](const T& value, const Observer<T>& sink,
                                                                Subscription::Core&) mutable {
            const double now = detail::StreamClockNow(clock);
            if (open && now + kClockTolerance < next) return;
            open = true;
            next = now + seconds;
            sink.Next(value);
        });
    }
    // The same events without their values.
    Observable<Unit> AsUnit() const {
        return Select([](const T&) { return Unit{}; });
    }

    const SubscribeFn& Source() const { return subscribe_; }  // the raw subscribe, for sources

private:
    template <class OnNext>
    Observable Chain(OnNext onNext) const {
        return Observable([source = subscribe_, onNext = std::move(onNext)](Observer<T> down) {
            return detail::Pipe<T, T>(source, std::move(down), onNext);
        });
    }

    SubscribeFn subscribe_;
};

// Gives a source type (subject, observable value) the entry points of Observable<T> through its
// AsObservable().
template <class Self, class T>
class ObservableSource {
public:
    template <class... A>
    Subscription Subscribe(A&&... args) const {
        return Stream().Subscribe(std::forward<A>(args)...);
    }
    Observable<T> Where(std::function<bool(const T&)> predicate) const { return Stream().Where(std::move(predicate)); }
    template <class F>
    auto Select(F selector) const {
        return Stream().Select(std::move(selector));
    }
    Observable<T> DistinctUntilChanged() const { return Stream().DistinctUntilChanged(); }
    Observable<T> Skip(int count) const { return Stream().Skip(count); }
    Observable<T> Take(int count) const { return Stream().Take(count); }
    Observable<T> First() const { return Stream().First(); }
    Observable<T> First(std::function<bool(const T&)> predicate) const { return Stream().First(std::move(predicate)); }
    Observable<T> TakeWhile(std::function<bool(const T&)> predicate) const {
        return Stream().TakeWhile(std::move(predicate));
    }
    Observable<T> ThrottleFirst(double seconds, TimeKind clock = TimeKind::Real) const {
        return Stream().ThrottleFirst(seconds, clock);
    }
    Observable<Unit> AsUnit() const { return Stream().AsUnit(); }

private:
    Observable<T> Stream() const { return static_cast<const Self&>(*this).AsObservable(); }
};

}  // namespace quill
