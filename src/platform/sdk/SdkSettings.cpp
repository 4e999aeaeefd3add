/*
 * Turns JSON text into settings by starting from the struct defaults and overwriting just the keys
 * that are present. The Read functions check type and range and throw BadSetting with the key
 * path; Parse turns that, or a JSON library exception, into an empty result and a message.
 * Current, Use and Reset all work on one static object returned by Held, which remembers whether
 * settings have been chosen yet.
 */
#include "platform/sdk/SdkSettings.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/os/AppFolders.h"
#include "platform/os/AtomicFile.h"

namespace quill {
namespace {

using nlohmann::json;

// A settings error that names the key path.
struct BadSetting : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each section calls this before reading its values, so the later lookups know they work on an
// object. A misspelt seed, {"ads": {"sead": 1}}, stops with "unknown key ads.sead".
void RejectUnknownKeys(const json& object, const std::string& where, std::initializer_list<const char*> known) {
    if (!object.is_object()) throw BadSetting(where + " must be an object");
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (!found) throw BadSetting("unknown key " + where + "." + key);
    }
}

// Only an absent key gives the fallback; a key present with null is not a number and is an error.
double ReadSeconds(const json& object, const char* key, const std::string& where, double fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw BadSetting(where + "." + key + " must be a number");
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds < 0) throw BadSetting(where + "." + key + " must be 0 or more");
    return seconds;
}

double ReadRate(const json& object, const char* key, const std::string& where, double fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw BadSetting(where + "." + key + " must be a number");
    const double rate = value.get<double>();
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(rate >= 0 && rate <= 1)) throw BadSetting(where + "." + key + " must be between 0 and 1");
    return rate;
}

std::string ReadText(const json& object, const char* key, const std::string& where, std::string fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_string()) throw BadSetting(where + "." + key + " must be a text");
    return value.get<std::string>();
}

AdFailureMode ReadFailure(const json& object, const std::string& where, AdFailureMode fallback) {
    if (!object.contains("failure")) return fallback;
    // The key is known to exist here, so the empty fallback is not used; an empty text in the file
    // reaches the throw below.
    const std::string text = ReadText(object, "failure", where, "");
    if (text == "none") return AdFailureMode::None;
    if (text == "load") return AdFailureMode::Load;
    if (text == "display") return AdFailureMode::Display;
    if (text == "never_close") return AdFailureMode::NeverClose;
    throw BadSetting(where + ".failure must be none, load, display or never_close, not '" + text + "'");
}

AdCloseMode ReadClose(const json& object, const std::string& where, AdCloseMode fallback) {
    if (!object.contains("close")) return fallback;
    const std::string text = ReadText(object, "close", where, "");
    if (text == "button") return AdCloseMode::Button;
    if (text == "auto") return AdCloseMode::Auto;
    throw BadSetting(where + ".close must be button or auto, not '" + text + "'");
}

// `unit` arrives holding its format's own defaults, and each read passes the present field as
// fallback. For "rewarded", {"load_seconds": 3} changes 2 to 3 and leaves the duration at 15. A
// throw midway may leave `unit` partly changed, which does no harm because Parse then drops the
// whole object.
void ReadUnit(const json& ads, const char* name, AdUnitSettings& unit) {
    if (!ads.contains(name)) return;
    const std::string where = std::string("ads.") + name;
    const json& object = ads.at(name);
    RejectUnknownKeys(object, where, {"load_seconds", "fill_rate", "failure", "duration_seconds", "close"});
    unit.loadSeconds = ReadSeconds(object, "load_seconds", where, unit.loadSeconds);
    unit.fillRate = ReadRate(object, "fill_rate", where, unit.fillRate);
    unit.failure = ReadFailure(object, where, unit.failure);
    unit.durationSeconds = ReadSeconds(object, "duration_seconds", where, unit.durationSeconds);
    unit.close = ReadClose(object, where, unit.close);
}

void ReadAds(const json& root, AdSdkSettings& ads) {
    if (!root.contains("ads")) return;
    const json& object = root.at("ads");
    RejectUnknownKeys(object, "ads",
                      {"initialize_seconds", "seed", "interstitial", "rewarded", "banner", "rectangle"});
    ads.initializeSeconds = ReadSeconds(object, "initialize_seconds", "ads", ads.initializeSeconds);
    if (object.contains("seed")) {
        // True just for integers without a minus sign, so -1 and 1.0 are both refused instead of
        // being converted.
        if (!object.at("seed").is_number_unsigned()) throw BadSetting("ads.seed must be a whole number, 0 or more");
        ads.seed = object.at("seed").get<uint64_t>();
    }
    ReadUnit(object, "interstitial", ads.interstitial);
    ReadUnit(object, "rewarded", ads.rewarded);
    ReadUnit(object, "banner", ads.banner);
    ReadUnit(object, "rectangle", ads.rectangle);
}

void ReadAnalytics(const json& root, AnalyticsSdkSettings& analytics) {
    if (!root.contains("analytics")) return;
    const json& object = root.at("analytics");
    RejectUnknownKeys(object, "analytics", {"remote_config_file", "remote_config_seconds"});
    // An absent key falls back to the present path and passes the check below; an explicit "" does
    // not.
    const std::string file = ReadText(object, "remote_config_file", "analytics", analytics.remoteConfigFile.string());
    if (file.empty()) throw BadSetting("analytics.remote_config_file must not be empty");
    analytics.remoteConfigFile = file;
    analytics.remoteConfigSeconds =
        ReadSeconds(object, "remote_config_seconds", "analytics", analytics.remoteConfigSeconds);
}

void ReadAppAnalytics(const json& root, AppAnalyticsSettings& app) {
    if (!root.contains("app_analytics")) return;
    const json& object = root.at("app_analytics");
    RejectUnknownKeys(object, "app_analytics", {"dependencies", "check_seconds"});
    // The fallback is a fixed text that matches the struct's default of true. A section holding
    // just check_seconds therefore sets dependenciesAvailable to true.
    const std::string deps = ReadText(object, "dependencies", "app_analytics", "available");
    if (deps != "available" && deps != "unavailable")
        throw BadSetting("app_analytics.dependencies must be available or unavailable, not '" + deps + "'");
    app.dependenciesAvailable = deps == "available";
    app.checkSeconds = ReadSeconds(object, "check_seconds", "app_analytics", app.checkSeconds);
}

// `chosen` is separate from the values because plain defaults are also a valid final choice.
struct CurrentSettings {
    bool chosen = false;
    SdkSettings settings;
};

// A function-local static is built on first use, so it is ready even when called during the
// start-up of other static objects.
CurrentSettings& Held() {
    static CurrentSettings held;
    return held;
}

}  // namespace

// `error` is written only on failure and may be null. The settings are built in a local object, so
// a failure never hands out a partly read result.
std::optional<SdkSettings> SdkSettings::Parse(std::string_view text, std::string* error) {
    try {
        const json root = json::parse(text);
        RejectUnknownKeys(root, "settings", {"ads", "analytics", "app_analytics"});
        SdkSettings settings;
        ReadAds(root, settings.ads);
        ReadAnalytics(root, settings.analytics);
        ReadAppAnalytics(root, settings.appAnalytics);
        return settings;
    } catch (const json::exception& e) {
        if (error != nullptr) *error = std::string("not valid JSON: ") + e.what();
    } catch (const BadSetting& e) {
        if (error != nullptr) *error = e.what();
    }
    return std::nullopt;
}

std::optional<SdkSettings> SdkSettings::LoadFile(const std::filesystem::path& file, std::string* error) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        if (error != nullptr) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    // Parse reports into a local text first, so that the file name can be put in front and a null
    // `error` needs no special care.
    std::string why;
    std::optional<SdkSettings> settings = Parse(*text, &why);
    if (!settings && error != nullptr) *error = file.string() + ": " + why;
    return settings;
}

// The returned reference is to the shared object, so a later Use or Reset changes what an earlier
// caller sees through it. Copy the settings to keep them fixed.
const SdkSettings& SdkSettings::Current() {
    CurrentSettings& held = Held();
    if (held.chosen) return held.settings;
    // Set before the file is tried, so that a missing or invalid file also settles the matter:
    // later calls return at once and the message on stderr is not repeated until after a Reset.
    held.chosen = true;
    held.settings = SdkSettings{};
    std::filesystem::path file;
    try {
        file = AppFolders::DataDir() / kFileName;
    } catch (const std::exception&) {
        return held.settings;  // no data folder: the defaults
    }
    std::error_code ec;
    // With an error code this does not throw; a failed check counts as no file and gives the
    // defaults silently.
    if (!std::filesystem::exists(file, ec)) return held.settings;
    std::string error;
    if (std::optional<SdkSettings> loaded = LoadFile(file, &error)) {
        held.settings = *loaded;
    } else {
        std::fprintf(stderr, "quillrun: SDK settings ignored, defaults used: %s\n", error.c_str());
    }
    return held.settings;
}

// When called before the first Current, the data folder's file is not read at all.
void SdkSettings::Use(const SdkSettings& settings) {
    Held().chosen = true;
    Held().settings = settings;
}

// Clears `chosen` too, so settings loaded from the file are dropped as well as those given to Use.
void SdkSettings::Reset() { Held() = CurrentSettings{}; }

}  // namespace quill
