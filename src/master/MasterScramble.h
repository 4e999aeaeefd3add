#pragma once
// The 8-bit scrambling of master archives. Every UTF-16 code unit of the document text is
// exclusive-or'ed with one byte shared with the publisher of the archives (a setting). The
// operation is its own inverse: the publisher scrambles with it and the game unscrambles.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// The UTF-8 text whose UTF-16 code units are those of `utf8` each exclusive-or'ed with `key`;
// nothing when `utf8` is not valid UTF-8. Only the low byte of a unit changes, so surrogate
// pairs stay pairs and the result is valid UTF-8 again.
std::optional<std::string> XorUtf16CodeUnits(std::string_view utf8, uint8_t key);

}  // namespace quill
