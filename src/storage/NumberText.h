#pragma once
// Numbers as the tables hold them in text: the en-US form ("0.5", "-3", "1e-05"), independent of
// the process locale. Stored values, master-document values and save texts all go through here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// A whole decimal number (surrounding spaces and one leading '+' allowed), or nothing.
std::optional<int64_t> ParseInt64Text(std::string_view text);
// A finite decimal number with optional fraction and exponent (surrounding spaces and one
// leading '+' allowed), or nothing.
std::optional<double> ParseDoubleText(std::string_view text);
// A float in general notation with at most 7 significant digits: 0.25f -> "0.25", 1 -> "1".
std::string FormatFloatText(float value);

}  // namespace quill
