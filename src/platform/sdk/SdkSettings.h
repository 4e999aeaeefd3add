#pragma once
// SdkSettings: how the local SDK stand-ins behave, all of them from one JSON file, so that a
// developer or a test can make an ad load slowly, fail, or never close without touching code.
//
//   AdUnitSettings        one ad format: load delay, fill rate, failure mode, duration, closing
//   AdSdkSettings         the ad-mediation stand-in: start-up delay and the four formats
//   AnalyticsSdkSettings  the game-analytics stand-in: remote-configuration file and delay
//   AppAnalyticsSettings  the app-analytics stand-in: dependency check result and delay
//   SdkSettings           all of the above; Parse / LoadFile / Current / Use
//
// The file ("sdk-settings.json"; every key optional, defaults below):
//   {
//     "ads": {
//       "initialize_seconds": 1.0, "seed": 1,
//       "interstitial": { "load_seconds": 2, "fill_rate": 1, "failure": "none",
//                         "duration_seconds": 5, "close": "button" },
//       "rewarded":     { ... "duration_seconds": 15 ... },
//       "banner":       { ... }, "rectangle": { ... }
//     },
//     "analytics":     { "remote_config_file": "remote-config.json", "remote_config_seconds": 0.5 },
//     "app_analytics": { "dependencies": "available", "check_seconds": 0.2 }
//   }
// failure: "none" | "load" (every load fails) | "display" (a shown ad fails to display) |
//          "never_close" (a shown full-screen ad stays up: no close button, no hidden event)
// close:   "button" (a close button appears when the ad has run its duration) |
//          "auto" (the ad closes itself after its duration, for unattended runs)
// A relative remote_config_file is taken inside the data folder.
//
// Unknown keys are errors (a misspelt key would otherwise be silently ignored), as are values
// of the wrong type or out of range; the error names the key.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

enum class AdFailureMode { None, Load, Display, NeverClose };
enum class AdCloseMode { Button, Auto };

struct AdUnitSettings {
    double loadSeconds = 2.0;                  // from a load request to its result
    double fillRate = 1.0;                     // chance (0..1) that a load finds an ad
    AdFailureMode failure = AdFailureMode::None;
    double durationSeconds = 5.0;              // how long a full-screen ad runs
    AdCloseMode close = AdCloseMode::Button;
};

struct AdSdkSettings {
    double initializeSeconds = 1.0;            // from InitializeSdk to its completion event
    uint64_t seed = 1;                         // the stand-in's own random draws (fill rate)
    AdUnitSettings interstitial{2.0, 1.0, AdFailureMode::None, 5.0, AdCloseMode::Button};
    AdUnitSettings rewarded{2.0, 1.0, AdFailureMode::None, 15.0, AdCloseMode::Button};
    AdUnitSettings banner{1.0, 1.0, AdFailureMode::None, 0.0, AdCloseMode::Button};
    AdUnitSettings rectangle{1.0, 1.0, AdFailureMode::None, 0.0, AdCloseMode::Button};
};

struct AnalyticsSdkSettings {
    std::filesystem::path remoteConfigFile = "remote-config.json";  // relative: in the data folder
    double remoteConfigSeconds = 0.5;          // from initialise to the configuration being read
};

struct AppAnalyticsSettings {
    bool dependenciesAvailable = true;         // what the dependency check reports
    double checkSeconds = 0.2;                 // from the check to its result
};

struct SdkSettings {
    static constexpr const char* kFileName = "sdk-settings.json";

    AdSdkSettings ads;
    AnalyticsSdkSettings analytics;
    AppAnalyticsSettings appAnalytics;

    // Settings from JSON text; nothing (and why, in `error`) when the text is not valid.
    static std::optional<SdkSettings> Parse(std::string_view json, std::string* error = nullptr);
    // Settings from a file; nothing when it cannot be read or is not valid.
    static std::optional<SdkSettings> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);

    // The settings the stand-ins start with: those given to Use, else the data folder's
    // "sdk-settings.json" when there is one (an invalid file is reported on stderr once and the
    // defaults are used), else the defaults.
    static const SdkSettings& Current();
    // Makes `settings` the current ones (the program after reading its settings option; tests).
    static void Use(const SdkSettings& settings);
    // Forgets what Use set, so the next Current() looks at the data folder again.
    static void Reset();
};

}  // namespace quill
