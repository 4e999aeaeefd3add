#pragma once
// PlayerColumn: one persisted field of a player record: its column name, SQL type, default and
// the record member it is written from and read into. Each record lists its columns once, in
// column order; the player DAO declares the table from that list, the saves write the fields in
// that order and the loads convert a row by it, so the three can never disagree.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "storage/ColumnConversion.h"
#include "storage/DataTable.h"

namespace quill {

// The column kinds a player table is declared with.
enum class PlayerAttributeType {
    PrimaryKey = 0,
    PrimaryKeyAutoincrement = 1,
    Integer = 2,
    Real = 3,
    Text = 4,
};

template <class T>
struct PlayerColumn {
    using Field =
        std::variant<int32_t T::*, int64_t T::*, float T::*, bool T::*, std::string T::*>;

    const char* Name;          // the column name
    PlayerAttributeType Type;  // its SQL type
    const char* Default;       // written after DEFAULT (not used for the primary key)
    Field Member;              // the record field of the column
};

// The text a save writes for a field: integers in decimal, floats with at most 7 significant
// digits ("0.25", "1"), bools as "True" / "False", strings as they are.
std::string FieldValueText(int32_t value);
std::string FieldValueText(int64_t value);
std::string FieldValueText(float value);
std::string FieldValueText(bool value);
std::string FieldValueText(const std::string& value);

// Reads a stored value into a field by the field's conversion kind; false when it does not
// convert (int64 fields are read as int and widened).
bool ReadFieldValue(const DataValue& value, int32_t& field);
bool ReadFieldValue(const DataValue& value, int64_t& field);
bool ReadFieldValue(const DataValue& value, float& field);
bool ReadFieldValue(const DataValue& value, bool& field);
bool ReadFieldValue(const DataValue& value, std::string& field);

// The text of every persisted field of a record, in column order.
template <class T>
std::vector<std::string> FieldTexts(const T& record) {
    std::vector<std::string> texts;
    texts.reserve(T::Columns().size());
    for (const PlayerColumn<T>& column : T::Columns()) {
        texts.push_back(
            std::visit([&](auto member) { return FieldValueText(record.*member); }, column.Member));
    }
    return texts;
}

// A record from a row, or nothing when a column does not convert.
template <class T>
std::optional<T> ConvertPlayerRow(const DataRow& row) {
    T record;
    for (const PlayerColumn<T>& column : T::Columns()) {
        const DataValue& stored = row[column.Name];
        const bool converted = std::visit(
            [&](auto member) { return ReadFieldValue(stored, record.*member); }, column.Member);
        if (!converted) return std::nullopt;
    }
    return record;
}

}  // namespace quill
