#pragma once
// What a master table may hold, checked the same way by the game before it stores a
// downloaded table and by masterpack before it writes one: table and column names, the four
// column attributes, and whether a value text fits its column.

#include <string>
#include <string_view>

#include "storage/SqlIdentifier.h"

namespace quill {

// The four column attributes and IsKnownColumnAttribute come from the database layer.

// A table or column name of master data: a database identifier (a letter or underscore, then
// letters, digits and underscores) of at most 64 characters.
bool IsValidMasterIdentifier(std::string_view name);

// Tables a master archive may never replace: the player's own tables and SQLite's.
bool IsReservedTableName(std::string_view name);

// Why `text` cannot be stored in a column with `attribute` (an integer column takes a 32-bit
// decimal integer or "True"/"False", a real column a finite decimal number, a text column
// anything); empty when it can.
std::string ValueMismatch(std::string_view attribute, std::string_view text);

}  // namespace quill
