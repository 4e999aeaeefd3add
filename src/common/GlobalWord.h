#pragma once
// Fixed texts of the boot popups, and the three app settings that are not master data: the
// attribution service's API key and the addresses of the terms-of-use and privacy pages.
//
// The settings are read from a JSON file (assets/config/app.json in the source tree):
//   "tenjinApiKey"      32 characters of upper-case letters and digits
//   "termsUrl"          an https address
//   "privacyPolicyUrl"  an https address
// All three are required; unknown keys are refused. Error texts name the file and the key,
// never the key's value.

#include <filesystem>
#include <optional>
#include <string>
#include "platform/core/Outcome.h"

namespace quill {

namespace GlobalWord {
inline constexpr const char* FailDownloadMasterdataTitle = "Error";
inline constexpr const char* FailDownloadMasterdataWord = "Network is unstable...";
inline constexpr const char* ForceUpdateTitle = "Notice";
inline constexpr const char* ForceUpdateDesc = "Please update to the latest version from the store";

// The settings of the shipped settings file (read once); empty texts when it cannot be read.
const std::string& TENJIN_API_KEY();
const std::string& TermsURL();
const std::string& PrivacyPolicyURL();
}  // namespace GlobalWord

struct AppSettings {
    std::string TenjinApiKey;
    std::string TermsURL;
    std::string PrivacyPolicyURL;
};

// The settings file, read: the settings, or the error naming the file and the key.
using AppSettingsRead = Outcome<AppSettings>;

// Reads the settings object from JSON text; `source` names it in errors.
AppSettingsRead ParseAppSettings(const std::string& json, const std::string& source);
// Reads the settings file at `path`.
AppSettingsRead LoadAppSettings(const std::filesystem::path& path);
// The settings file shipped with the game.
std::filesystem::path DefaultAppSettingsPath();

}  // namespace quill
