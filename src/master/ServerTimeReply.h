#pragma once
// The server-time reply: a JSON object whose "st" is the server's Unix time in seconds (decimal
// text, a fraction allowed), AES-256-CBC encrypted and Base64 encoded, and whose "mn" is the
// maintenance flag (a boolean, 0/1, or "True"/"False"; absent is false).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/core/Outcome.h"

namespace quill {

struct ServerTimeReply {
    double ServerTime = 0.0;       // seconds since 1970-01-01 00:00 UTC
    bool IsInMaintenance = false;  // the maintenance flag
};

// A reply, read: the reply when everything checked out, or why not (never holds key material).
using ServerTimeParse = Outcome<ServerTimeReply>;

// Decrypts and reads a reply body with the key and IV texts of the key material.
ServerTimeParse ParseServerTimeReply(const std::string& body, const std::string& keyHex,
                                     const std::string& ivHex);

// A text of hexadecimal digit pairs as `size` bytes; bytes the text does not reach stay 0.
// Nothing for a text that is longer than 2 * size digits, of odd length, or not hexadecimal.
std::optional<std::vector<uint8_t>> HexTextToBytes(std::string_view text, size_t size);

}  // namespace quill
