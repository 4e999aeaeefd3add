#pragma once
// Turning data-table rows into records. Every record lists its columns once, in table order, as
// `static constexpr auto Columns()` returning a tuple of Column{name, &Record::Field}; the kind
// of conversion follows from the field's type (see RowReader). ConvertToEntity<T> fills a new
// record from a row and yields no record when a column fails or when T lists no columns.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/RowReader.h"
#include "storage/DataTable.h"

namespace quill {

// One column of a record: its name in the table and the field it fills.
template <typename Owner, typename Field>
struct Column {
    std::string_view name;
    Field Owner::*field;
};

// Spelled out for compilers without deduction for aggregates (clang before 17, the fuzz build).
template <typename Owner, typename Field>
Column(std::string_view, Field Owner::*) -> Column<Owner, Field>;

template <typename T>
concept RowConvertible = requires { T::Columns(); };

// Whether a field of type M needs its column: an integer or an enumeration must be stored,
// while an absent number, flag or text reads as 0, false or "" (see RowReader).
template <typename M>
constexpr bool NeedsItsColumn = (std::is_integral_v<M> && !std::is_same_v<M, bool>) || std::is_enum_v<M>;

// The first column the record needs (NeedsItsColumn) that `names` lacks; empty when every one
// is there. Without it no row of the table converts to a record.
template <RowConvertible T>
std::string MissingColumn(const std::vector<std::string>& names) {
    std::string missing;
    std::apply([&](const auto&... column) {
        ((missing.empty() && NeedsItsColumn<std::remove_cvref_t<decltype(std::declval<T&>().*column.field)>> &&
                  std::find(names.begin(), names.end(), column.name) == names.end()
              ? (void)(missing = std::string(column.name))
              : (void)0),
         ...);
    }, T::Columns());
    return missing;
}

// Fills a record from a row in column order; on failure `error` (when given) says which column.
template <typename T>
std::optional<T> ConvertToEntity(const DataRow& row, std::string* error = nullptr) {
    if constexpr (!RowConvertible<T>) {
        if (error) *error = "no row conversion for this record type";
        return std::nullopt;
    } else {
        try {
            T record;
            RowReader reader(row);
            std::apply([&](const auto&... column) {
                ((record.*column.field = reader.template Read<
                      std::remove_cvref_t<decltype(record.*column.field)>>(column.name)),
                 ...);
            }, T::Columns());
            if (reader.Ok()) return record;
            if (error) *error = reader.Error();
        } catch (const std::exception& e) {
            if (error) *error = e.what();
        }
        return std::nullopt;
    }
}

}  // namespace quill
