#pragma once
// AppAnalyticsSdk: the local stand-in for an app-analytics SDK. The game asks it to check and
// fix its dependencies (asynchronous; the result arrives on the main thread after a short
// delay, SdkSettings: app_analytics) and, when they are available, takes its default app
// instance, which starts it: an "app_open" line goes to "app-analytics-events.jsonl" in the
// data folder.
//
//   CheckAndFixDependenciesAsync(done)  done(status) later, on the main thread
//   DefaultInstance                     starts the SDK (once); refused while dependencies are
//                                       not known to be available
//   IsStarted / EventFile / SetClock

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkSettings.h"

namespace quill {

class World;

enum class DependencyStatus { Available, UnavailableOther };

class AppAnalyticsSdk {
public:
    static constexpr const char* kEventFileName = "app-analytics-events.jsonl";
    static constexpr int kHookOrder = 153;     // Update phase

    explicit AppAnalyticsSdk(World& world);
    void Configure(const AppAnalyticsSettings& settings) { settings_ = settings; }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Starts the SDK and returns true; false when the dependency check has not reported them
    // available.
    bool DefaultInstance();
    bool IsStarted() const { return started_; }

    std::filesystem::path EventFile() const { return log_.Path(); }
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

private:
    SdkDispatcher dispatcher_;
    AppAnalyticsSettings settings_;
    EventLogFile log_{kEventFileName};
    bool available_ = false;
    bool started_ = false;
    std::function<int64_t()> clock_;
};

}  // namespace quill
