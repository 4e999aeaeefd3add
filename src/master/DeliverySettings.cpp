/*
 * Turns the JSON settings file into a DeliverySettings, or into an error that starts with its
 * source. LoadDeliverySettings reads and parses the text, then ParseDeliverySettings checks the
 * keys first and the values after, stopping at the first problem. The result carries a value only
 * when every check has passed; optional keys left out keep the struct's defaults.
 */
#include "master/DeliverySettings.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/net/HttpAddress.h"

namespace quill {
namespace {

using Json = nlohmann::json;

DeliverySettingsRead Error(const std::string& source, const std::string& what) {
    DeliverySettingsRead read;
    read.error = source + ": " + what;
    return read;
}

}  // namespace

DeliverySettingsRead ParseDeliverySettings(const Json& object, const std::string& source) {
    if (!object.is_object()) return Error(source, "the settings are not a JSON object");
    // A new setting must be added here as well, or a file that uses it is refused for an unknown
    // key.
    static const std::set<std::string> known = {"cdnBaseUrl",     "serverTimeUrl",        "scrambleKey",
                                                "timeOutSeconds", "maxArchiveEntryBytes", "maxDownloadBytes"};
    for (const auto& [key, value] : object.items()) {
        if (!known.count(key)) return Error(source, "unknown key \"" + key + "\"");
    }
    for (const char* required : {"cdnBaseUrl", "serverTimeUrl", "scrambleKey"}) {
        if (!object.contains(required)) return Error(source, std::string("missing \"") + required + "\"");
    }
    DeliverySettings s;
    for (const auto& [key, target] : {std::pair{"cdnBaseUrl", &s.cdnBaseUrl}, std::pair{"serverTimeUrl", &s.serverTimeUrl}}) {
        const Json& value = object.at(key);
        if (!value.is_string() || !IsHttpAddress(value.get<std::string>())) {
            return Error(source, std::string("\"") + key + "\" must be an http:// or https:// address");
        }
        *target = value.get<std::string>();
    }
    while (!s.cdnBaseUrl.empty() && s.cdnBaseUrl.back() == '/') s.cdnBaseUrl.pop_back();
    const Json& key = object.at("scrambleKey");
    // The integer test comes first, so the conversions run on whole numbers only: 255 passes,
    // while 256, -1 and 7.0 are refused.
    if (!key.is_number_integer() || key.get<int64_t>() < 0 || key.get<int64_t>() > 255) {
        return Error(source, "\"scrambleKey\" must be a whole number from 0 to 255");
    }
    s.scrambleKey = static_cast<uint8_t>(key.get<int64_t>());
    if (object.contains("timeOutSeconds")) {
        const Json& value = object.at("timeOutSeconds");
        if (!value.is_number() || value.get<double>() <= 0) {
            return Error(source, "\"timeOutSeconds\" must be a number above 0");
        }
        s.timeOutSeconds = value.get<double>();
    }
    for (const auto& [name, target] : {std::pair{"maxArchiveEntryBytes", &s.maxArchiveEntryBytes},
                                       std::pair{"maxDownloadBytes", &s.maxDownloadBytes}}) {
        if (!object.contains(name)) continue;
        const Json& value = object.at(name);
        // The parser stores whole numbers without a minus sign as unsigned, so -1, 1.5 and "64"
        // fail the first test and 0 fails the second.
        if (!value.is_number_unsigned() || value.get<uint64_t>() == 0) {
            return Error(source, std::string("\"") + name + "\" must be a whole number of bytes above 0");
        }
        *target = static_cast<size_t>(value.get<uint64_t>());
    }
    DeliverySettingsRead read;
    read.value = s;
    return read;
}

DeliverySettingsRead LoadDeliverySettings(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error(path.string(), "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text, an empty file included, comes back as a discarded
    // value. Text such as [] is valid JSON and is refused later, by the object check in
    // ParseDeliverySettings.
    const Json object = Json::parse(text.str(), nullptr, false);
    if (object.is_discarded()) return Error(path.string(), "is not valid JSON");
    return ParseDeliverySettings(object, path.string());
}

std::filesystem::path DefaultDeliverySettingsPath() {
    return std::filesystem::path(QR_SOURCE_DIR) / "assets" / "config" / "delivery.json";
}

}  // namespace quill
