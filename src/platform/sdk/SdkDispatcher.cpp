/*
 * Queues delayed callbacks and runs the due ones from a hook in the world's Update phase, which
 * lives from constructor to destructor. Schedule stamps each action with a due time and the
 * current frame, and Tick tests both against the world's clock.
 */
#include "platform/sdk/SdkDispatcher.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>

#include "platform/core/World.h"
#include "platform/routine/TimeKind.h"

namespace quill {

SdkDispatcher::SdkDispatcher(World& world, int hookOrder) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Update, hookOrder, [this] { Tick(); });
}

SdkDispatcher::~SdkDispatcher() { world_.RemoveHook(hook_); }

double SdkDispatcher::Now() const { return world_.Clock().realtimeSinceStartup; }

void SdkDispatcher::Schedule(double delaySeconds, std::function<void()> action) {
    // A negative delay counts as 0.
    pending_.push_back(Pending{Now() + std::max(0.0, delaySeconds), world_.Clock().frameCount, std::move(action)});
}

void SdkDispatcher::Tick() {
    const double now = Now();
    const long long frame = world_.Clock().frameCount;
    // Take out what is due first: actions may schedule more, which waits for a later frame.
    const auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
        // The frame test is strict: an action scheduled with delay 0 in frame 10 runs in frame 11
        // at the earliest.
        return !(p.notBeforeFrame < frame && p.at <= now + kClockTolerance);
    });
    std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    // Equal due times keep the order in which they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
    for (Pending& p : due) p.action();
}

int64_t WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t LocalWallClockSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is in seconds east of UTC, so UTC+2 adds 7200.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

}  // namespace quill
