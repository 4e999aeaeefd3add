#pragma once
// Work off the main thread, with its result observed on the main thread.
//
//   WorkerPool          the process-wide thread pool (1 to 4 threads); WaitIdle for tests
//   StartOnWorker(fn)   stream that runs fn on the pool and delivers its result (or its
//                       exception, as an error) on the main thread, then completes
//   RunOnWorker(fn)     the same as a job a routine waits for: co_await job.Wait(); job.Take()
//   WorkerScheduler     the world system that hands results back in the Update phase (hook
//                       order kHookOrder, before the per-frame streams)
//
// The work itself must not touch scene objects, streams or anything else of the main thread.
// StartOnWorker: disposing the subscription drops the result, but cannot stop work that has
// begun, so the work must own (or share) what it reads. RunOnWorker: the job waits for its work
// when it is destroyed, so the work may read data of the routine that waits for it.
// void work gives Unit.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/reactive/Observable.h"
#include "platform/routine/Routine.h"

namespace quill {

class WorkerPool {
public:
    static WorkerPool& Shared();             // made on first use, joined at exit

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();                           // runs what is queued, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);
    void WaitIdle();                         // blocks until every posted job has run
    unsigned ThreadCount() const { return static_cast<unsigned>(threads_.size()); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

namespace detail {
template <class F>
using WorkResult = std::conditional_t<std::is_void_v<std::invoke_result_t<F&>>, Unit, std::invoke_result_t<F&>>;

template <class R>
struct WorkOutcome {
    std::optional<R> value;
    std::exception_ptr error;  // what the work threw
};

// Runs the work on the calling (worker) thread and keeps its value or its exception.
template <class F>
WorkOutcome<WorkResult<F>> RunWork(F& work) {
    WorkOutcome<WorkResult<F>> outcome;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            work();
            outcome.value.emplace();
        } else {
            outcome.value.emplace(work());
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    return outcome;
}
}  // namespace detail

class WorkerScheduler {
public:
    static constexpr int kHookOrder = 50;    // Update phase

    explicit WorkerScheduler(World& world);
    ~WorkerScheduler();
    WorkerScheduler(const WorkerScheduler&) = delete;
    WorkerScheduler& operator=(const WorkerScheduler&) = delete;

    // Runs `work` on the pool and hands its result to `observer` on the main thread.
    template <class F>
    Subscription Schedule(F work, Observer<detail::WorkResult<F>> observer) {
        using R = detail::WorkResult<F>;
        const uint64_t id = nextId_++;
        pending_->emplace(id, std::make_shared<Observer<R>>(std::move(observer)));
        WorkerPool::Shared().Post([inbox = inbox_, id, work = std::move(work)]() mutable {
            // The closure carries only the outcome; the observer never leaves the main thread.
            inbox->Push([id, outcome = detail::RunWork(work)](WorkerScheduler& scheduler) mutable {
                scheduler.Deliver<R>(id, std::move(outcome));
            });
        });
        return Subscription([id, weak = std::weak_ptr<Pending>(pending_)] {
            if (const auto pending = weak.lock()) pending->erase(id);
        });
    }
    size_t PendingCount() const { return pending_->size(); }

private:
    struct Inbox {
        std::mutex mutex;
        std::vector<std::function<void(WorkerScheduler&)>> items;
        void Push(std::function<void(WorkerScheduler&)> item) {
            const std::lock_guard lock(mutex);
            items.push_back(std::move(item));
        }
    };

    using Pending = std::unordered_map<uint64_t, std::shared_ptr<void>>;  // id -> Observer<R>

    template <class R>
    void Deliver(uint64_t id, detail::WorkOutcome<R> outcome) {
        const auto it = pending_->find(id);
        if (it == pending_->end()) return;  // disposed meanwhile
        const auto observer = std::static_pointer_cast<Observer<R>>(it->second);
        pending_->erase(it);
        if (outcome.error) {
            observer->Error(outcome.error);
            return;
        }
        observer->Next(*outcome.value);
        observer->Completed();
    }
    void Drain();

    World& world_;
    uint64_t hook_ = 0;
    uint64_t nextId_ = 1;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();      // shared with the workers
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();  // main thread only
};

template <class F>
Observable<detail::WorkResult<F>> StartOnWorker(F work) {
    using R = detail::WorkResult<F>;
    return Observable<R>([work = std::move(work)](Observer<R> observer) {
        return World::Current().System<WorkerScheduler>().Schedule(work, std::move(observer));
    });
}

// The outcome of work on the pool, for a routine to wait on.
template <class R>
class WorkerJob {
public:
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        std::atomic<bool> done{false};
        detail::WorkOutcome<R> outcome;
    };

    explicit WorkerJob(std::shared_ptr<State> state) : state_(std::move(state)) {}
    WorkerJob(WorkerJob&&) noexcept = default;
    WorkerJob& operator=(WorkerJob&&) = delete;
    ~WorkerJob() { Join(); }                    // the work may borrow its caller's data

    bool Done() const { return !state_ || state_->done.load(std::memory_order_acquire); }
    // co_await job.Wait(): goes on in the first frame after the work has finished.
    WaitForCondition Wait() const {
        return WaitUntil([state = state_] { return !state || state->done.load(std::memory_order_acquire); });
    }
    // The result; rethrows what the work threw. Waits for the work if it has not finished.
    R Take() {
        Join();
        if (state_->outcome.error) std::rethrow_exception(state_->outcome.error);
        return std::move(*state_->outcome.value);
    }

private:
    void Join() {
        if (!state_ || state_->done.load(std::memory_order_acquire)) return;
        std::unique_lock lock(state_->mutex);
        state_->finished.wait(lock, [&] { return state_->done.load(std::memory_order_acquire); });
    }

    std::shared_ptr<State> state_;
};

template <class F>
WorkerJob<detail::WorkResult<F>> RunOnWorker(F work) {
    using R = detail::WorkResult<F>;
    using State = typename WorkerJob<R>::State;
    auto state = std::make_shared<State>();
    WorkerPool::Shared().Post([state, work = std::move(work)]() mutable {
        auto outcome = detail::RunWork(work);
        {
            const std::lock_guard lock(state->mutex);
            state->outcome = std::move(outcome);
            state->done.store(true, std::memory_order_release);
        }
        state->finished.notify_all();
    });
    return WorkerJob<R>(std::move(state));
}

}  // namespace quill
