#pragma once
// SdkDispatcher: how an SDK stand-in delivers its results the way real SDKs do — later, on the
// main thread. Actions scheduled with a delay run in the world's Update phase once that much
// real time has passed, never in the frame they were scheduled in, in the order they fell due.
// Real time, because an SDK keeps working while the game's time scale is 0.
//
//   Schedule(delay, action)   run `action` after `delay` real seconds (0: next frame)
//   PendingCount              actions not yet run
//
// Also the clocks the stand-ins stamp their records with.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace quill {

class World;

class SdkDispatcher {
public:
    // `hookOrder`: where in the Update phase this dispatcher's actions run.
    SdkDispatcher(World& world, int hookOrder);
    ~SdkDispatcher();
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    void Schedule(double delaySeconds, std::function<void()> action);
    size_t PendingCount() const { return pending_.size(); }
    double Now() const;                          // real seconds of the world's clock
    World& GetWorld() const { return world_; }

private:
    struct Pending {
        double at;
        long long notBeforeFrame;
        std::function<void()> action;
    };
    void Tick();

    World& world_;
    uint64_t hook_ = 0;
    std::vector<Pending> pending_;
};

// Seconds since 1970 on the machine's clock (UTC).
int64_t WallClockSeconds();
// The machine's local wall-clock time, as seconds since 1970-01-01 00:00 local time (what a
// phone's notification service schedules by).
int64_t LocalWallClockSeconds();

}  // namespace quill
