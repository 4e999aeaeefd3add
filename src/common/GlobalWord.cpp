/*
 * Reads the app settings into an AppSettings, whole or not at all. LoadAppSettings turns the file
 * into text, ParseAppSettings checks it, and refusals go through Refuse, which pairs an empty
 * value with the source name and a reason. The GlobalWord accessors share one static copy, filled
 * by the first call to any of them.
 */
#include "common/GlobalWord.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/os/Uri.h"

namespace quill {
namespace {

constexpr const char* kTenjinKey = "tenjinApiKey";
constexpr const char* kTermsKey = "termsUrl";
constexpr const char* kPrivacyKey = "privacyPolicyUrl";

bool IsApiKey(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool IsHttpsPage(const std::string& url) {
    return url.rfind("https://", 0) == 0 && IsOpenableUrl(url);
}

AppSettingsRead Refuse(const std::string& source, const std::string& why) {
    return {std::nullopt, source + ": " + why};
}

const AppSettings& ShippedSettings() {
    // Initialised once, even when threads race for it, so later changes to the file are not seen
    // in the same run. The error text of a failed read is dropped here; call LoadAppSettings to
    // get it.
    static const AppSettings settings = [] {
        AppSettingsRead read = LoadAppSettings(DefaultAppSettingsPath());
        return read.value ? *read.value : AppSettings{};
    }();
    return settings;
}

}  // namespace

const std::string& GlobalWord::TENJIN_API_KEY() { return ShippedSettings().TenjinApiKey; }
const std::string& GlobalWord::TermsURL() { return ShippedSettings().TermsURL; }
const std::string& GlobalWord::PrivacyPolicyURL() { return ShippedSettings().PrivacyPolicyURL; }

AppSettingsRead ParseAppSettings(const std::string& json, const std::string& source) {
    // The false argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next check refuses.
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return Refuse(source, "not a JSON object");
    // Runs before the required keys are looked up, so a misspelt "termsURL" is reported as unknown
    // and not as a bad "termsUrl".
    for (const auto& [key, value] : object.items()) {
        if (key != kTenjinKey && key != kTermsKey && key != kPrivacyKey)
            return Refuse(source, "unknown key \"" + key + "\"");
    }
    AppSettings settings;
    const auto text = [&](const char* key, std::string& out) -> bool {
        const auto it = object.find(key);
        // A missing key and a non-string value fail alike; without the type test, get would throw
        // on a number.
        if (it == object.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text(kTenjinKey, settings.TenjinApiKey) || !IsApiKey(settings.TenjinApiKey))
        return Refuse(source, std::string("\"") + kTenjinKey +
                                  "\" must be 32 upper-case letters and digits");
    if (!text(kTermsKey, settings.TermsURL) || !IsHttpsPage(settings.TermsURL))
        return Refuse(source, std::string("\"") + kTermsKey + "\" must be an https address");
    if (!text(kPrivacyKey, settings.PrivacyPolicyURL) || !IsHttpsPage(settings.PrivacyPolicyURL))
        return Refuse(source, std::string("\"") + kPrivacyKey + "\" must be an https address");
    return {settings, {}};
}

AppSettingsRead LoadAppSettings(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse(path.string(), "cannot be read");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseAppSettings(json, path.string());
}

std::filesystem::path DefaultAppSettingsPath() {
    return std::filesystem::path(QR_SOURCE_DIR) / "assets" / "config" / "app.json";
}

}  // namespace quill
