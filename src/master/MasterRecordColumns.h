#pragma once
// Which columns the master records read from their tables. A table that lacks one of them would
// store fine and then convert to no record at all (the game would play with the table empty),
// so the packing tool and the game's parse both refuse it by this check, naming the column.

#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The first column the record of `table` reads that `columnNames` lacks; empty when every one
// is there, or when no record reads the table.
std::string MissingRecordColumn(std::string_view table, const std::vector<std::string>& columnNames);

}  // namespace quill
