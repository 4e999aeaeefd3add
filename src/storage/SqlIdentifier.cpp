/*
 * Decides whether names and column declarations may be placed in SQL text, by comparing them with
 * fixed ASCII ranges and a fixed attribute list. A declaration is split at its DEFAULT clause, and
 * each half must pass its own check. Quoting is a separate last step that relies on the name
 * having been checked.
 */
#include "storage/SqlIdentifier.h"

#include <algorithm>

namespace quill {
namespace {

constexpr size_t kMaxIdentifierLength = 128;
constexpr std::string_view kDefaultClause = " DEFAULT ";

bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional '-', digits, and optionally '.' and more digits.
bool IsNumberLiteral(std::string_view text) {
    // "-12.5" is split into "12" and "5", and both parts need at least one digit. So "5.", ".5",
    // "+1" and "1e3" are refused.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsDigit)) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view fraction = text.substr(dot + 1);
    return !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

bool IsQuotedText(std::string_view text) {
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
    const std::string_view inside = text.substr(1, text.size() - 2);
    return inside.find('\'') == std::string_view::npos &&
           inside.find('\0') == std::string_view::npos;
}

bool IsDefaultLiteral(std::string_view text) {
    return IsNumberLiteral(text) || IsQuotedText(text) || IsValidSqlIdentifier(text);
}

}  // namespace

bool IsValidSqlIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxIdentifierLength) return false;
    if (!IsIdentifierStart(name.front())) return false;
    return std::all_of(name.begin() + 1, name.end(), IsIdentifierPart);
}

bool IsKnownColumnAttribute(std::string_view attribute) {
    return std::find(kColumnAttributes.begin(), kColumnAttributes.end(), attribute) !=
           kColumnAttributes.end();
}

bool IsValidColumnDeclaration(std::string_view declaration) {
    // "INTEGER NOT NULL DEFAULT 0" splits at 16: the first 16 characters must be a known
    // attribute, and the literal starts at 16 + 9 = 25.
    const size_t clause = declaration.find(kDefaultClause);
    if (clause == std::string_view::npos) return IsKnownColumnAttribute(declaration);
    return IsKnownColumnAttribute(declaration.substr(0, clause)) &&
           IsDefaultLiteral(declaration.substr(clause + kDefaultClause.size()));
}

// Nothing inside the name is escaped, so a double quote in it would end the identifier early.
std::string QuoteSqlIdentifier(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

}  // namespace quill
