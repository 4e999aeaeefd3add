#pragma once
// Timers and intervals on the game clock (held while the time scale is 0) or on real time.
//
//   Timer(due)            one value (0) once `due` seconds have passed, then completes
//   Timer(due, period)    0 after `due` seconds, then 1, 2, ... every `period` seconds
//   Interval(period)      Timer(period, period)
//
// Ticks are checked once per frame in the Update phase (TimerQueue, after the per-frame streams,
// before tweens and routines), never in the frame of the subscription, and at most one per frame. The
// schedule does not drift: tick n falls due at due + n * period, and ticks that fell due during
// a long frame follow on the next frames. A period of 0 or less ticks every frame.
//
// "Every N seconds, counting only the ticks while X holds, at most M times" is
//   Interval(N).Where([&](long long) { return X; }).Take(M)
// (Take counts what passes Where; M of 0 or less gives no tick at all).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/reactive/Observable.h"

namespace quill {

class World;

class TimerQueue {
public:
    static constexpr int kHookOrder = 150;    // Update phase: after streams, before tweens

    explicit TimerQueue(World& world);
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // `period` < 0: a single tick.
    Subscription Add(double dueSeconds, double periodSeconds, TimeKind clock, Observer<long long> observer);
    size_t ActiveCount() const;

private:
    struct Entry {
        double due = 0;
        double period = -1;
        TimeKind clock = TimeKind::Game;
        long long createdFrame = 0;
        long long ticks = 0;
        bool ended = false;
        Observer<long long> observer;
    };
    void Tick();

    World& world_;
    uint64_t hook_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;  // creation order
    bool endedSinceCompact_ = false;
};

Observable<long long> Timer(double dueSeconds, TimeKind clock = TimeKind::Game);
Observable<long long> Timer(double dueSeconds, double periodSeconds, TimeKind clock = TimeKind::Game);
Observable<long long> Interval(double periodSeconds, TimeKind clock = TimeKind::Game);

}  // namespace quill
