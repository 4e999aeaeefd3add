/*
 * Runs timers from one list that Tick walks in the Update phase; Timer and Interval build streams
 * that add an entry when subscribed to. Cancelling only marks an entry as ended, and removal waits
 * for the end of a pass, so indexes stay valid while observers add or cancel timers.
 */
#include "platform/reactive/Timers.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quill {

TimerQueue::TimerQueue(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Update, kHookOrder, [this] { Tick(); });
}

TimerQueue::~TimerQueue() { world_.RemoveHook(hook_); }

Subscription TimerQueue::Add(double dueSeconds, double periodSeconds, TimeKind clock, Observer<long long> observer) {
    auto entry = std::make_shared<Entry>();
    const FrameTime& now = world_.Clock();
    entry->due = ClockNow(now, clock) + std::max(0.0, dueSeconds);
    entry->period = periodSeconds < 0 ? -1 : periodSeconds;
    entry->clock = clock;
    entry->createdFrame = now.frameCount;
    entry->observer = std::move(observer);
    entries_.push_back(entry);
    return Subscription([weak = std::weak_ptr<Entry>(entry), this] {
        if (auto e = weak.lock(); e != nullptr && !e->ended) {
            e->ended = true;  // dropped after the current pass
            endedSinceCompact_ = true;
        }
    });
}

size_t TimerQueue::ActiveCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void TimerQueue::Tick() {
    const FrameTime& clock = world_.Clock();
    const size_t count = entries_.size();  // timers made during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        // The count above leaves out timers made during this pass; the frame check holds back
        // those made earlier in the same frame.
        if (entry->ended || entry->createdFrame == clock.frameCount) continue;
        const double now = ClockNow(clock, entry->clock);
        if (now + kClockTolerance < entry->due) continue;
        const long long tick = entry->ticks++;
        if (entry->period < 0) {
            // Marked before delivery, so cancelling from inside Next changes nothing and the timer
            // cannot fire again.
            entry->ended = true;
            endedSinceCompact_ = true;
            entry->observer.Next(tick);
            entry->observer.Completed();
            continue;
        }
        // Counts on from the due time, not from now: due 1.0 with period 0.5, reached at 1.7,
        // moves to 1.5, so the next frame delivers again. Period 0 uses now, which is due again
        // next frame.
        entry->due = entry->period > 0 ? entry->due + entry->period : now;
        entry->observer.Next(tick);
    }
    if (endedSinceCompact_) {
        std::erase_if(entries_, [](const auto& e) { return e->ended; });
        endedSinceCompact_ = false;
    }
}

Observable<long long> Timer(double dueSeconds, double periodSeconds, TimeKind clock) {
    // The world is looked up on subscription, and each subscription gets its own entry counting
    // from 0.
    return Observable<long long>([dueSeconds, periodSeconds, clock](Observer<long long> observer) {
        return World::Current().System<TimerQueue>().Add(dueSeconds, periodSeconds, clock, std::move(observer));
    });
}

Observable<long long> Timer(double dueSeconds, TimeKind clock) { return Timer(dueSeconds, -1, clock); }

Observable<long long> Interval(double periodSeconds, TimeKind clock) {
    // A negative period would mean a single tick, so it is raised to 0: Interval(-1) ticks every
    // frame.
    return Timer(periodSeconds, std::max(0.0, periodSeconds), clock);
}

}  // namespace quill
