/*
 * Handles load results for the ad units: success resets the caller's failure count, failure raises
 * it and times a reload, and both fire their callback once.
 */
#include "monetization/VelAbstractAd.h"

#include <algorithm>
#include <cmath>

#include "platform/reactive/Timers.h"

namespace quill {
namespace {

std::function<void(const std::string&)>& DebugSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

void VelAbstractAd::SetDebugSink(std::function<void(const std::string&)> sink) { DebugSink() = std::move(sink); }

void VelAbstractAd::DebugLog(const std::string& message) const {
    if (DebugSink()) DebugSink()(LogTag() + message);
}

void VelAbstractAd::RunOnce(Callback& callback) {
    Callback run = std::move(callback);
    // A moved-from std::function holds an unspecified value, so it is emptied explicitly before
    // the run.
    callback = nullptr;
    if (run) run();
}

void VelAbstractAd::LoadSucceeded(int& retryAttempt) {
    DebugLog("loaded");
    RunOnce(OnLoaded);
    retryAttempt = 0;
}

void VelAbstractAd::LoadFailed(int& retryAttempt, const std::string& why, std::function<void()> reload) {
    ++retryAttempt;
    const double delay = LoadRetryDelaySeconds(retryAttempt);
    DebugLog("load failed (" + why + "), retry in " + std::to_string(static_cast<int>(delay)) + " s");
    subscriptions_.Add(Timer(delay).Subscribe(std::move(reload)));
    RunOnce(OnFailedToLoad);
}

double LoadRetryDelaySeconds(int retryAttempt) {
    // Without the clamp a tenth failure would wait 1024 s; with it the sixth and later ones wait
    // 64 s.
    return std::pow(2.0, std::clamp(retryAttempt, 0, 6));
}

}  // namespace quill
