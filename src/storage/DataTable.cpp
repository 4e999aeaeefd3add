/*
 * Keeps each row as values beside a shared list of column names, matched by position.
 * DataTable::AddRow checks the counts and hands its rows one name list; lookups and DataRow::Set
 * go through Find, and a row that gains a column gets a list of its own.
 */
#include "storage/DataTable.h"

#include <charconv>
#include <stdexcept>

namespace quill {

DataRow::DataRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<DataValue> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

const DataValue* DataRow::Find(std::string_view column) const {
    if (!columns_) return nullptr;
    // Walks backwards so the last of two equal names wins, as in Values, where later assignments
    // overwrite: columns id, id with values 1, 2 give 2.
    for (size_t i = values_.size(); i-- > 0;) {
        if ((*columns_)[i] == column) return &values_[i];
    }
    return nullptr;
}

const DataValue& DataRow::operator[](std::string_view column) const {
    // One NULL shared by all misses, so a reference can be returned.
    static const DataValue kNull;
    const DataValue* value = Find(column);
    return value ? *value : kNull;
}

void DataRow::Set(const std::string& column, DataValue value) {
    if (const DataValue* existing = Find(column)) {
        values_[static_cast<size_t>(existing - values_.data())] = std::move(value);
        return;
    }
    // Other rows may share the name list, so it is copied before the new name is added.
    auto columns = std::make_shared<std::vector<std::string>>(columns_ ? *columns_ : std::vector<std::string>{});
    columns->push_back(column);
    columns_ = std::move(columns);
    values_.push_back(std::move(value));
}

std::map<std::string, DataValue> DataRow::Values() const {
    std::map<std::string, DataValue> values;
    for (size_t i = 0; i < values_.size(); ++i) values[(*columns_)[i]] = values_[i];
    return values;
}

void DataTable::AddRow(std::vector<DataValue> values) {
    if (values.size() != Columns.size()) {
        throw std::out_of_range("The number of values in the row must match the number of column");
    }
    // Changed Columns get a new list; rows added earlier keep their old names.
    if (!rowColumns_ || *rowColumns_ != Columns) rowColumns_ = std::make_shared<const std::vector<std::string>>(Columns);
    Rows.emplace_back(rowColumns_, std::move(values));
}

std::string DataValueText(const DataValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        char buffer[32];
        // A double of 100000 becomes "1e+05", the shorter form.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return std::string();
}

}  // namespace quill
