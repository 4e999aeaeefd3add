#pragma once
// In-memory results of a table read: a DataTable holds the column names and the rows, a DataRow
// maps column names to values. Master records convert from rows; the player DAO reads them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill {

// One cell: NULL (monostate), 64-bit integer, double, text or blob.
using DataValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

class DataRow {
public:
    DataRow() = default;
    // One value per name of `columns`; the rows of one table share their column names.
    DataRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<DataValue> values);

    // The value of a column, or NULL (monostate) when the row has no such column. When a name
    // appears twice, its later value counts.
    const DataValue& operator[](std::string_view column) const;
    // Replaces or adds the value of a column.
    void Set(const std::string& column, DataValue value);
    bool Has(std::string_view column) const { return Find(column) != nullptr; }
    // Every value by its column name.
    std::map<std::string, DataValue> Values() const;

private:
    const DataValue* Find(std::string_view column) const;

    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<DataValue> values_;
};

class DataTable {
public:
    std::vector<std::string> Columns;  // column names of the result, in order
    std::vector<DataRow> Rows;         // one entry per result row

    // Adds a row from one value per column; throws std::out_of_range with the text
    // "The number of values in the row must match the number of column" otherwise.
    void AddRow(std::vector<DataValue> values);
    // The row at a position of Rows (std::out_of_range past the end).
    const DataRow& operator[](size_t index) const { return Rows.at(index); }

private:
    std::shared_ptr<const std::vector<std::string>> rowColumns_;  // Columns as the rows share them
};

// Text of a value as the master conversions read it: integers and reals in their shortest
// form, text as is, NULL and blobs as "".
std::string DataValueText(const DataValue& value);

}  // namespace quill
