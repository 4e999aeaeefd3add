/*
 * Holds back the start of the event log until a delayed dependency check has set available_, which
 * DefaultInstance reads.
 */
#include "platform/sdk/AppAnalyticsSdk.h"

namespace quill {

AppAnalyticsSdk::AppAnalyticsSdk(World& world) : dispatcher_(world, kHookOrder) {
    Configure(SdkSettings::Current().appAnalytics);
}

void AppAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Read now, so a Configure during the delay does not change this check's result.
    const bool available = settings_.dependenciesAvailable;
    dispatcher_.Schedule(settings_.checkSeconds, [this, available, done = std::move(done)] {
        // Set before done runs, so the callback may call DefaultInstance itself.
        available_ = available;
        if (done) done(available ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
}

bool AppAnalyticsSdk::DefaultInstance() {
    if (!available_) return false;
    if (started_) return true;
    started_ = true;
    log_.Append(nlohmann::json{{"kind", "app_open"}, {"time", clock_ ? clock_() : WallClockSeconds()}});
    return true;
}

}  // namespace quill
