#pragma once
// What a master table may hold, checked the same way by the game before it stores a
// downloaded table and by masterpack before it writes one: table and column names, the four
// column attributes, and whether a value text fits its column.

#include <string>
#include <string_view>

namespace quill {

// The column attributes that the table store binds.
inline constexpr std::string_view kPrimaryKeyAttribute = "INTEGER PRIMARY KEY NOT NULL";
inline constexpr std::string_view kIntegerAttribute = "INTEGER NOT NULL";
inline constexpr std::string_view kRealAttribute = "REAL NOT NULL";
inline constexpr std::string_view kTextAttribute = "TEXT NOT NULL";

// A name that is safe to place in SQL as it stands: a letter or underscore, then letters,
// digits and underscores, at most 64 characters.
bool IsValidMasterIdentifier(std::string_view name);

// Tables a master archive may never replace: the player's own tables and SQLite's.
bool IsReservedTableName(std::string_view name);

// One of the four attributes above, exactly as written there.
bool IsKnownColumnAttribute(std::string_view attribute);

// Why `text` cannot be stored in a column with `attribute` (an integer column takes a 32-bit
// decimal integer or "True"/"False", a real column a finite decimal number, a text column
// anything); empty when it can.
std::string ValueMismatch(std::string_view attribute, std::string_view text);

}  // namespace quill
