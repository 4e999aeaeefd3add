/*
 * Converts a dynamically typed table cell to the one type a caller wants, giving nothing when the
 * cell's kind or text does not fit. Each converter tests the alternatives of DataValue in turn.
 * They differ in strictness: a null cell becomes 0 or false for float and bool, but is refused for
 * int.
 */
#include "storage/ColumnConversion.h"

#include <algorithm>
#include <cctype>

#include "storage/NumberText.h"

namespace quill {
namespace {

std::string Trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // base() turns the reverse iterator into the position just past the last non-space. For blank
    // text first is the end and last the beginning, so the result is empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

bool EqualsIgnoringCase(const std::string& text, const char* word) {
    const std::string expected(word);
    // The sizes are compared first because std::equal reads as many characters from expected as
    // text has.
    return text.size() == expected.size() &&
           std::equal(text.begin(), text.end(), expected.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<int32_t> ConvertIntValue(const DataValue& value) {
    // No number is narrowed or parsed: a double 3.0 or the text "3" gives nothing.
    if (const auto* integer = std::get_if<int32_t>(&value)) return *integer;
    return std::nullopt;
}

std::optional<float> ConvertFloatValue(const DataValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return 0.0f;
    // Integers beyond 2^24 may round, as 16777217 becomes 16777216.
    if (const auto* integer = std::get_if<int32_t>(&value)) return static_cast<float>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        const std::optional<double> parsed = ParseDoubleText(*text);
        if (parsed) return static_cast<float>(*parsed);
    }
    return std::nullopt;
}

std::optional<bool> ConvertBoolValue(const DataValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return false;
    if (const auto* integer = std::get_if<int32_t>(&value)) return *integer != 0;
    if (const auto* real = std::get_if<double>(&value)) return *real != 0.0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Text " TRUE " gives true, but "1" gives nothing, unlike the integer 1.
        const std::string word = Trimmed(*text);
        if (EqualsIgnoringCase(word, "true")) return true;
        if (EqualsIgnoringCase(word, "false")) return false;
    }
    return std::nullopt;
}

std::optional<std::string> ConvertStringValue(const DataValue& value) {
    if (std::holds_alternative<std::vector<uint8_t>>(value)) return std::nullopt;
    return DataValueText(value);
}

}  // namespace quill
