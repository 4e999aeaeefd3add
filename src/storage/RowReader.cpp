/*
 * Reads typed values from one table row by column name. Each reader accepts the stored kinds that
 * suit its type; for others it calls Fail and returns a zero, false or empty value. Such a value
 * can also be real data, so only the recorded error tells the two apart. DescribeDataValue
 * supplies the found part of that message.
 */
#include "storage/RowReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace quill {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char, which a non-ASCII byte
        // can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool FitsFloat(double value) {
    // Checked before narrowing, because converting a double outside float's range is undefined.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// A decimal number in the en-US form ("2.5", "-3", "1e-3"); no "nan", "inf" or hex.
bool ParseNumberText(std::string_view text, double& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::string_view digits = (!text.empty() && text.front() == '-') ? text.substr(1) : text;
    // std::from_chars would accept "nan" and "inf", so the first character after the sign must be
    // a digit or a point.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used: "2.5x" stops at the x and is refused. "1e39" parses as a double
    // but is too large for a float.
    return ec == std::errc() && end == text.data() + text.size() && FitsFloat(out);
}

}  // namespace

const DataValue& RowReader::Value(std::string_view column) const {
    return row_[column];
}

void RowReader::Fail(std::string_view column, std::string_view expected, const DataValue& found) {
    // The first failure is kept, so later bad columns do not hide where the trouble began.
    if (!error_.empty()) return;
    error_ = "column \"" + std::string(column) + "\": expected " + std::string(expected) + ", found " +
             DescribeDataValue(found);
}

int32_t RowReader::Int(std::string_view column) {
    const DataValue& value = Value(column);
    const auto* i = std::get_if<int64_t>(&value);
    // 2147483648 is refused here, not wrapped to a negative number. NULL and text are refused too,
    // unlike in Float and Bool.
    if (i && *i >= std::numeric_limits<int32_t>::min() && *i <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(*i);
    }
    Fail(column, i ? "an integer within 32 bits" : "an integer", value);
    return 0;
}

int64_t RowReader::Int64(std::string_view column) {
    const DataValue& value = Value(column);
    if (const auto* i = std::get_if<int64_t>(&value)) return *i;
    Fail(column, "an integer", value);
    return 0;
}

float RowReader::Float(std::string_view column) {
    const DataValue& value = Value(column);
    if (std::holds_alternative<std::monostate>(value)) return 0.0f;
    // Large integers are rounded to the nearest float: 16777217 becomes 16777216.
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<float>(*i);
    if (const auto* d = std::get_if<double>(&value); d && FitsFloat(*d)) return static_cast<float>(*d);
    double parsed = 0.0;
    if (const auto* s = std::get_if<std::string>(&value); s && ParseNumberText(*s, parsed)) {
        return static_cast<float>(parsed);
    }
    Fail(column, "a number within float range", value);
    return 0.0f;
}

bool RowReader::Bool(std::string_view column) {
    const DataValue& value = Value(column);
    if (std::holds_alternative<std::monostate>(value)) return false;
    if (const auto* i = std::get_if<int64_t>(&value)) return *i != 0;
    if (const auto* d = std::get_if<double>(&value)) return *d != 0.0;
    if (const auto* s = std::get_if<std::string>(&value)) {
        // Text such as " true " is accepted, but the text "1" is not; only a numeric 1 counts as
        // true.
        const std::string_view text = Trim(*s);
        if (EqualsIgnoreCase(text, "True")) return true;
        if (EqualsIgnoreCase(text, "False")) return false;
    }
    Fail(column, "an integer or \"True\"/\"False\"", value);
    return false;
}

std::string RowReader::String(std::string_view column) {
    const DataValue& value = Value(column);
    // Only a blob is refused; numbers and NULL go through DataValueText like text does.
    if (std::holds_alternative<std::vector<uint8_t>>(value)) {
        Fail(column, "a text", value);
        return std::string();
    }
    return DataValueText(value);
}

std::string DescribeDataValue(const DataValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "NULL";
    if (std::holds_alternative<int64_t>(value)) return "INTEGER " + DataValueText(value);
    if (std::holds_alternative<double>(value)) return "REAL " + DataValueText(value);
    if (const auto* s = std::get_if<std::string>(&value)) return "TEXT '" + *s + "'";
    // The four other kinds are handled above. A kind added to DataValue needs its own line before
    // this one, or std::get throws.
    return "BLOB (" + std::to_string(std::get<std::vector<uint8_t>>(value).size()) + " bytes)";
}

}  // namespace quill
