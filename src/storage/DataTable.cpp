#include "storage/DataTable.h"

#include <charconv>
#include <stdexcept>

namespace quill {

const DataValue& DataRow::operator[](const std::string& column) const {
    static const DataValue kNull;
    const auto it = values_.find(column);
    return it == values_.end() ? kNull : it->second;
}

void DataRow::Set(const std::string& column, DataValue value) {
    values_[column] = std::move(value);
}

void DataTable::AddRow(const std::vector<DataValue>& values) {
    if (values.size() != Columns.size()) {
        throw std::out_of_range("The number of values in the row must match the number of column");
    }
    DataRow row;
    for (size_t i = 0; i < values.size(); ++i) row.Set(Columns[i], values[i]);
    Rows.push_back(std::move(row));
}

std::string DataValueText(const DataValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return std::string();
}

}  // namespace quill
