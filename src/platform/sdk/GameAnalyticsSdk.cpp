/*
 * Writes analytics events as JSON lines and serves remote configuration values read from a file.
 * Initialize opens the gate: before it, Write drops and counts lines; after it, the configuration
 * is read once a delay has passed. Design events and the ad SDK's revenue events meet in Write,
 * which adds the shared fields. Until a valid configuration has been read, lookups give the
 * caller's default.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include <cstdio>
#include <exception>

#include "platform/os/AppFolders.h"
#include "platform/os/AtomicFile.h"
#include "platform/sdk/AdMediationSdk.h"

namespace quill {

using nlohmann::json;

GameAnalyticsSdk::GameAnalyticsSdk(World& world) : dispatcher_(world, kHookOrder) {
    Configure(SdkSettings::Current().analytics);
}

void GameAnalyticsSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    dispatcher_.Schedule(settings_.remoteConfigSeconds, [this] { ReadRemoteConfig(); });
}

void GameAnalyticsSdk::SubscribeToAdImpressions(AdMediationSdk& ads) {
    if (impressionSource_ == &ads) return;  // once per ad SDK, however often the game starts us
    impressionSource_ = &ads;
    subscriptions_.Add(ads.OnAdRevenuePaid().Subscribe([this](const AdEvent& event) {
        Write(json{{"kind", "impression"},
                   {"format", AdFormatName(event.info.format)},
                   {"ad_unit", event.adUnitId},
                   {"network", event.info.networkName},
                   {"revenue", event.info.revenue}});
    }));
}

void GameAnalyticsSdk::AddDesignEvent(const std::string& eventId) { Write(json{{"kind", "design"}, {"id", eventId}}); }

void GameAnalyticsSdk::AddDesignEvent(const std::string& eventId, int64_t value) {
    Write(json{{"kind", "design"}, {"id", eventId}, {"value", value}});
}

void GameAnalyticsSdk::Write(json line) {
    // Impressions that arrive before Initialize end here too; nothing is queued for later.
    if (!initialized_) {
        ++dropped_;
        return;
    }
    line["time"] = Now();
    if (!dimension01_.empty()) line["dimension01"] = dimension01_;
    if (!log_.Append(line)) lastError_ = log_.LastError();
}

std::string GameAnalyticsSdk::GetRemoteConfigsValueAsString(const std::string& key,
                                                            const std::string& defaultValue) const {
    if (!remoteReady_) return defaultValue;
    const auto it = remote_.find(key);
    return it == remote_.end() ? defaultValue : it->second;
}

void GameAnalyticsSdk::ReadRemoteConfig() {
    std::filesystem::path file = settings_.remoteConfigFile;
    try {
        // A relative name is taken from the data folder, an absolute one as it is.
        if (file.is_relative()) file = AppFolders::DataDir() / file;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        lastError_ = "no remote configuration at " + file.string();
        return;
    }
    const json root = json::parse(*text, nullptr, false);
    // Keys may be missing, but one that is present must have its type: value() below throws on a
    // number where it expects text. A failed parse is no object, so it is rejected here too.
    const bool valid = root.is_object() && (!root.contains("configs") || root["configs"].is_object()) &&
                       (!root.contains("ab_id") || root["ab_id"].is_string()) &&
                       (!root.contains("ab_variant_id") || root["ab_variant_id"].is_string());
    if (!valid) {
        lastError_ = file.string() +
                     ": not a remote configuration (an object with \"configs\" as an object, "
                     "\"ab_id\" and \"ab_variant_id\" as texts)";
        std::fprintf(stderr, "quillrun: %s\n", lastError_.c_str());
        return;
    }
    // Reached only with a valid file, so a bad one leaves the earlier values alone.
    remote_.clear();
    // Texts are stored without their quotes, other values as compact JSON: [1, 2] becomes [1,2].
    if (root.contains("configs"))
        for (const auto& [key, value] : root["configs"].items())
            remote_[key] = value.is_string() ? value.get<std::string>() : value.dump();
    abId_ = root.value("ab_id", "");
    variantId_ = root.value("ab_variant_id", "");
    // Set before the notification, so a subscriber that looks up a key at once gets the new value.
    remoteReady_ = true;
    onRemoteUpdated_.OnNext(Unit{});
}

}  // namespace quill
