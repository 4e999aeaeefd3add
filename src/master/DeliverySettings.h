#pragma once
// Where the master data comes from and how it is unpacked: read from a JSON settings file
// (assets/config/delivery.json; docs/master-format.md lists every key and its default).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include "platform/core/Outcome.h"

namespace quill {

struct DeliverySettings {
    std::string cdnBaseUrl;                  // base address of the master archives, no trailing "/"
    std::string serverTimeUrl;               // the server-time endpoint
    uint8_t scrambleKey = 0;                 // the 8-bit value shared with the archive publisher
    double timeOutSeconds = 30.0;            // time-out of every master download
    size_t maxArchiveEntryBytes = 64u << 20; // largest unpacked archive document
    size_t maxDownloadBytes = 64u << 20;     // largest archive download
};

// The settings file, read: the settings, or the error naming the file and the key.
using DeliverySettingsRead = Outcome<DeliverySettings>;

// Reads the settings object; "cdnBaseUrl", "serverTimeUrl" and "scrambleKey" are required,
// the rest default as above. Unknown keys and values of the wrong kind are errors.
DeliverySettingsRead ParseDeliverySettings(const nlohmann::json& object, const std::string& source);
// Reads the settings file at `path`.
DeliverySettingsRead LoadDeliverySettings(const std::filesystem::path& path);
// The settings file shipped with the game (assets/config/delivery.json in the source tree).
std::filesystem::path DefaultDeliverySettingsPath();

}  // namespace quill
