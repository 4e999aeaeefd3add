/*
 * Converts numbers with std::from_chars and std::to_chars. Both parsers trim through NumberBody
 * and then share ParseWhole, which accepts a text only when all that remains is one number.
 */
#include "storage/NumberText.h"

#include <charconv>
#include <cmath>

namespace quill {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The text without surrounding spaces and without one leading '+' before a digit or '.'.
std::string_view NumberBody(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes no leading '+', so it is dropped here; before a second sign it stays, so
    // "+-5" fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    const std::string_view body = NumberBody(text);
    if (body.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // "12abc" stops before its end and a number too large for T sets ec; both give nothing.
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int64_t> ParseInt64Text(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<double> ParseDoubleText(std::string_view text) {
    const std::optional<double> value = ParseWhole<double>(text);
    // from_chars also reads "inf" and "nan", which are refused here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string FormatFloatText(float value) {
    char buffer[48];
    // 16777216 becomes "1.677722e+07".
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace quill
