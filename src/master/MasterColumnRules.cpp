/*
 * Checks names and value texts without changing them; ValueMismatch picks the rule by column
 * attribute and returns a reason, or an empty string when the text fits.
 */
#include "master/MasterColumnRules.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace quill {
namespace {

// A decimal integer that fits 32 bits: the master records hold 32-bit integers, so a larger
// one could not be read into its record.
bool IsWholeInteger(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" reads 12 and fails only
    // because `end` is not the end of the text. 2147483648 fails through `ec`.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsFiniteReal(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

}  // namespace

bool IsValidMasterIdentifier(std::string_view name) { return name.size() <= 64 && IsValidSqlIdentifier(name); }

bool IsReservedTableName(std::string_view name) {
    std::string lower(name);
    // SQLite ignores ASCII case in table names, so "Player_Info" has to match "player_info".
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "player_info" || lower == "player_analytics" || lower == "player_skin" ||
           lower == "player_gimmick" || lower.rfind("sqlite_", 0) == 0;
}

std::string ValueMismatch(std::string_view attribute, std::string_view text) {
    if (attribute == kAttributePrimaryKey || attribute == kAttributeInteger) {
        // The two words are matched with exact case: "true" is refused.
        if (text == "True" || text == "False" || IsWholeInteger(text)) return "";
        return "is not a whole number from -2147483648 to 2147483647 (nor True or False)";
    }
    if (attribute == kAttributeReal) {
        return IsFiniteReal(text) ? "" : "is not a number";
    }
    if (attribute == kAttributeText) return "";
    return "has an unknown column attribute";
}

}  // namespace quill
