#pragma once
// Base64 text <-> bytes (the standard alphabet with '=' padding), on OpenSSL.
//
// Index
//   Base64Encode   bytes to text
//   Base64Decode   text to bytes; nothing for a text that is not Base64

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

std::string Base64Encode(const std::vector<uint8_t>& bytes);  // one line, padded with '='
// The bytes of a Base64 text; line breaks are allowed, any other stray character is refused.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace quill
