#pragma once
// The editable form of one master table: a tab-separated text file named after the table
// (<table>.tsv) whose first line holds the column names, the second line the column
// attributes and every further line one row. docs/master-format.md describes the format.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include "platform/core/Outcome.h"

namespace quill {

struct MasterTableFile {
    std::string name;               // the table name (the file name without ".tsv")
    nlohmann::ordered_json table;   // the table as the master document carries it
    size_t rows = 0;                // data rows read
};

// A table file, read: the table when every line fits, or
// "<path>: line L (row R), column "c": ..." otherwise.
using MasterTableFileRead = Outcome<MasterTableFile>;

// Reads and checks a table from its text; `source` names it in error messages.
MasterTableFileRead ParseMasterTableFile(const std::string& name, const std::string& text, const std::string& source);
// Reads and checks the table file at `path`.
MasterTableFileRead ReadMasterTableFile(const std::filesystem::path& path);

}  // namespace quill
