#pragma once
// Reads the columns of one data-table row by the conversion kinds of the master records:
// int (must be a stored integer), float (any number or numeric text, absent -> 0), bool (an
// integer, or the text "True"/"False" in any letter case, absent -> false), string (as stored,
// absent -> empty) and enum (a stored integer). The first column that cannot be read marks the
// row as failed; later reads then return defaults, so a record can be filled in one pass and
// thrown away at the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "storage/DataTable.h"

namespace quill {

class RowReader {
public:
    explicit RowReader(const DataRow& row) : row_(row) {}

    int32_t Int(std::string_view column);
    int64_t Int64(std::string_view column);  // a 64-bit integer column (player time stamps)
    float Float(std::string_view column);
    bool Bool(std::string_view column);
    std::string String(std::string_view column);

    template <typename E>
    E Enum(std::string_view column) {
        static_assert(std::is_enum_v<E>);
        return static_cast<E>(Int(column));
    }

    // The value of a field of type M by the kind that type stands for.
    template <typename M>
    M Read(std::string_view column) {
        if constexpr (std::is_same_v<M, bool>) return Bool(column);
        else if constexpr (std::is_same_v<M, int32_t>) return Int(column);
        else if constexpr (std::is_same_v<M, int64_t>) return Int64(column);
        else if constexpr (std::is_same_v<M, float>) return Float(column);
        else if constexpr (std::is_same_v<M, std::string>) return String(column);
        else {
            static_assert(std::is_enum_v<M>, "no conversion kind for this field type");
            return Enum<M>(column);
        }
    }

    bool Ok() const { return error_.empty(); }
    // Why the row failed: the first column that could not be read and what it held.
    const std::string& Error() const { return error_; }

private:
    const DataValue& Value(std::string_view column) const;
    void Fail(std::string_view column, std::string_view expected, const DataValue& found);

    const DataRow& row_;
    std::string error_;
};

// A short description of a stored value for error texts: "NULL", "INTEGER 3", "REAL 3",
// "TEXT 'abc'" or "BLOB (4 bytes)".
std::string DescribeDataValue(const DataValue& value);

}  // namespace quill
