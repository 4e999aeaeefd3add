#pragma once
// The names and column attributes that may reach SQL text. Table names, column names and column
// attributes come from code or from master documents; everything that builds SQL checks them
// here first and refuses anything else, and values never enter SQL text at all (they are bound).

#include <array>
#include <string>
#include <string_view>

namespace quill {

// The column attributes the insert binding understands.
inline constexpr std::string_view kAttributePrimaryKey = "INTEGER PRIMARY KEY NOT NULL";
inline constexpr std::string_view kAttributeInteger = "INTEGER NOT NULL";
inline constexpr std::string_view kAttributeReal = "REAL NOT NULL";
inline constexpr std::string_view kAttributeText = "TEXT NOT NULL";
inline constexpr std::array<std::string_view, 4> kColumnAttributes = {
    kAttributePrimaryKey, kAttributeInteger, kAttributeReal, kAttributeText};

// A table or column name: a letter or '_' followed by letters, digits and '_' (at most 128).
bool IsValidSqlIdentifier(std::string_view name);
// One of the four known column attributes, exactly.
bool IsKnownColumnAttribute(std::string_view attribute);
// A known attribute, optionally followed by " DEFAULT " and one literal: a number, a quoted
// text without quotes inside, or a bare word. This is what a table is created with.
bool IsValidColumnDeclaration(std::string_view declaration);
// The name between double quotes, for SQL text. Only for names that passed IsValidSqlIdentifier.
std::string QuoteSqlIdentifier(std::string_view name);

}  // namespace quill
