#pragma once
// GameAnalyticsSdk: the local stand-in for a game-analytics SDK with remote configuration.
// Design events go, one JSON line each, to "game-analytics-events.jsonl" in the data folder:
//   {"kind":"design","id":"Start:0007","time":1767000000,"dimension01":"prd"}   (+ "value")
// Ad impressions it is subscribed to go to the same file as {"kind":"impression", ...}.
// Remote configuration is read from a JSON file (SdkSettings: analytics.remote_config_file)
// a short while after Initialize:
//   {"configs": {"masterEnv": "stg"}, "ab_id": "exp-1", "ab_variant_id": "ctrl_2"}
// Once it has been read the configuration is ready and OnRemoteConfigsUpdated fires. A file
// that is missing leaves the configuration not ready (every read gives its default), as a
// device without a network would; a file that is not valid does the same and says why on
// stderr, once.
//
//   start-up     Initialize, IsInitialized, SubscribeToAdImpressions
//   events       AddDesignEvent(id) / AddDesignEvent(id, value); events before Initialize
//                are dropped, as the real SDK drops them
//   dimension    SetCustomDimension01
//   remote       IsRemoteConfigsReady, GetRemoteConfigsValueAsString, GetABTestingVariantId,
//                OnRemoteConfigsUpdated
//   inspection   EventFile, DroppedCount, LastError, SetClock

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/reactive/Subject.h"
#include "platform/reactive/Subscription.h"
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkSettings.h"

namespace quill {

class World;
class AdMediationSdk;

class GameAnalyticsSdk {
public:
    static constexpr const char* kEventFileName = "game-analytics-events.jsonl";
    static constexpr int kHookOrder = 152;     // Update phase

    explicit GameAnalyticsSdk(World& world);
    void Configure(const AnalyticsSdkSettings& settings) { settings_ = settings; }

    // ---- Start-up ------------------------------------------------------------------------
    // Starts the SDK (once); the remote configuration is read after the configured delay.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Records every impression the ad SDK reports from now on (asking again changes nothing).
    void SubscribeToAdImpressions(AdMediationSdk& ads);

    // ---- Events --------------------------------------------------------------------------
    void AddDesignEvent(const std::string& eventId);
    void AddDesignEvent(const std::string& eventId, int64_t value);
    void SetCustomDimension01(std::string dimension) { dimension01_ = std::move(dimension); }
    const std::string& CustomDimension01() const { return dimension01_; }

    // ---- Remote configuration ------------------------------------------------------------
    bool IsRemoteConfigsReady() const { return remoteReady_; }
    // The value for `key` while ready (non-text values as their JSON text); else, or when the
    // key is absent, `defaultValue`.
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const;
    // The experiment variant this device is in; empty while not ready or not in one.
    const std::string& GetABTestingVariantId() const { return variantId_; }
    const std::string& GetABTestingId() const { return abId_; }
    Subject<Unit>& OnRemoteConfigsUpdated() { return onRemoteUpdated_; }

    // ---- Inspection ----------------------------------------------------------------------
    std::filesystem::path EventFile() const { return log_.Path(); }
    int DroppedCount() const { return dropped_; }
    const std::string& LastError() const { return lastError_; }
    // The clock events are stamped with (seconds since 1970); empty: the machine's.
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

private:
    void Write(nlohmann::json line);
    void ReadRemoteConfig();
    int64_t Now() const { return clock_ ? clock_() : WallClockSeconds(); }

    SdkDispatcher dispatcher_;
    AnalyticsSdkSettings settings_;
    EventLogFile log_{kEventFileName};
    bool initialized_ = false;
    bool remoteReady_ = false;
    std::map<std::string, std::string> remote_;
    std::string abId_;
    std::string variantId_;
    std::string dimension01_;
    int dropped_ = 0;
    std::string lastError_;
    std::function<int64_t()> clock_;
    Subject<Unit> onRemoteUpdated_;
    AdMediationSdk* impressionSource_ = nullptr;
    CompositeDisposable subscriptions_;
};

}  // namespace quill
