#pragma once
// PlayerColumn: one persisted field of a player record: its column name, the record member it is
// written from and read into, its SQL type and its default. Each record lists its columns once,
// in column order, as `static constexpr auto Columns()` returning a tuple of PlayerColumn. The
// player DAO declares the table from that list, the saves write the fields in that order, and the
// loads read a row by it through ConvertToEntity (the master records' conversion kinds), so the
// three can never disagree.
//
// Index
//   PlayerAttributeType   the column kinds a player table is declared with
//   PlayerColumn          name, member, kind and default of one column
//   FieldValueText        the text a save writes for a field
//   FieldTexts            the texts of every persisted field of a record, in column order
//   ColumnCount           how many persisted fields a record has

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "storage/EntityConversion.h"

namespace quill {

// The column kinds a player table is declared with.
enum class PlayerAttributeType {
    PrimaryKey = 0,
    PrimaryKeyAutoincrement = 1,
    Integer = 2,
    Real = 3,
    Text = 4,
};

// One column of a player record. `name` and `field` are what ConvertToEntity reads a row by.
template <typename Owner, typename Field>
struct PlayerColumn {
    std::string_view name;            // the column name
    Field Owner::*field;              // the record field of the column
    PlayerAttributeType type;         // its SQL type
    std::string_view defaultValue;    // written after DEFAULT (not used for the primary key)
};
// Spelled out for compilers without deduction for aggregates (clang before 17, the fuzz build).
template <typename Owner, typename Field>
PlayerColumn(std::string_view, Field Owner::*, PlayerAttributeType, std::string_view) -> PlayerColumn<Owner, Field>;

// The text a save writes for a field: integers in decimal, floats with at most 7 significant
// digits ("0.25", "1"), bools as "True" / "False", strings as they are.
std::string FieldValueText(int32_t value);
std::string FieldValueText(int64_t value);
std::string FieldValueText(float value);
std::string FieldValueText(bool value);
std::string FieldValueText(const std::string& value);

// How many persisted fields (columns) a record type has.
template <typename T>
inline constexpr size_t ColumnCount = std::tuple_size_v<decltype(T::Columns())>;

// The text of every persisted field of a record, in column order.
template <typename T>
std::vector<std::string> FieldTexts(const T& record) {
    std::vector<std::string> texts;
    texts.reserve(ColumnCount<T>);
    std::apply([&](const auto&... column) { (texts.push_back(FieldValueText(record.*column.field)), ...); },
               T::Columns());
    return texts;
}

}  // namespace quill
