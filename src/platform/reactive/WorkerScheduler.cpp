/*
 * Moves work to pool threads and its results back. Workers take jobs from a locked queue; finished
 * work lands in the scheduler's inbox, which Drain empties once per Update phase on the main
 * thread. The two locks are separate, and neither is held while a job or a result handler runs.
 */
#include "platform/reactive/WorkerScheduler.h"

#include <algorithm>

namespace quill {

// ---- WorkerPool ------------------------------------------------------------------------------

WorkerPool& WorkerPool::Shared() {
    // Leaves one hardware thread for the main thread: 8 gives 4 workers, 2 gives 1, and an unknown
    // count of 0 also gives 1.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1);
    return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a worker cannot miss it between testing the condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WorkerPool::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    // busy_ is needed because the queue is already empty while the last job runs. A job must not
    // wait here, as its own count would never drop.
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything queued has run
        auto job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        job();  // jobs catch their own exceptions
        // Frees what the job captured before it stops counting as busy, and outside the lock.
        job = nullptr;
        lock.lock();
        --busy_;
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}

// ---- WorkerScheduler ---------------------------------------------------------------------------

WorkerScheduler::WorkerScheduler(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Update, kHookOrder, [this] { Drain(); });
}

WorkerScheduler::~WorkerScheduler() { world_.RemoveHook(hook_); }

void WorkerScheduler::Drain() {
    std::vector<std::function<void(WorkerScheduler&)>> items;
    {
        // The swap keeps the lock short; results pushed during the loop wait for the next Drain.
        const std::lock_guard lock(inbox_->mutex);
        items.swap(inbox_->items);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        try {
            items[i](*this);
        } catch (...) {
            // An unhandled stream error surfaces here; the results behind it are kept for the
            // next frame rather than lost.
            const std::lock_guard lock(inbox_->mutex);
            // Put in front to keep the order: if item 1 of 5 throws, items 2 to 4 go ahead of
            // newer results.
            inbox_->items.insert(inbox_->items.begin(), std::make_move_iterator(items.begin() + static_cast<long>(i) + 1),
                                 std::make_move_iterator(items.end()));
            throw;
        }
    }
}

}  // namespace quill
