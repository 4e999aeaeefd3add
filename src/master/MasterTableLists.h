#pragma once
// The lists one master table turns into before it is stored: column names, column attributes
// and the values, column by column. A table of the master document is an array: element 0
// holds the column names, element 1 the column attributes, every further element one row;
// only the order of the members counts, never their names.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "master/JsonNode.h"

namespace quill {

struct MasterTableLists {
    std::string TableName;
    std::vector<std::string> MasterColumnNameList;               // column names, in order
    std::vector<std::string> MasterColumnAttributeList;          // one attribute per column
    std::vector<std::vector<std::string>> MasterFieldDataList;   // per column: one text per row

    size_t RowCount() const { return MasterFieldDataList.empty() ? 0 : MasterFieldDataList[0].size(); }
};

// A table of the document that cannot be turned into lists; the text says where and why.
class MasterDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text a JSON value is stored as: a string as is, an integer in decimal, any other
// number with at most 15 significant digits and "." as separator, true and false as "True"
// and "False". Nothing for null, arrays and objects, which no column can hold.
std::optional<std::string> MasterValueText(const JsonValue& value);

// True when the table node has elements (or members); an empty table is skipped.
bool IsArrayType(const JsonNode& table);

// The values of element 0 of the table as text.
std::vector<std::string> CreateColumnNameList(const std::string& tableName, const JsonNode& gameMaster);
// The values of element 1 of the table as text.
std::vector<std::string> CreateColumnAttributeList(const std::string& tableName, const JsonNode& gameMaster);
// One list per member of element 0; the j-th value of every further element goes to list j.
// Throws MasterDocumentError for a row that is no object or has another member count.
std::vector<std::vector<std::string>> CreateFieldDataList(const std::string& tableName,
                                                          const JsonNode& gameMaster);

// Builds the three lists of one table and checks them whole: names that are safe SQL
// identifiers and unique, a known attribute per column, at most one primary key, and every
// value fitting its column. Nothing for a table that is skipped (no elements); throws
// MasterDocumentError for anything that cannot be stored as it stands.
std::optional<MasterTableLists> BuildMasterTable(const std::string& tableName, const JsonNode& gameMaster);

}  // namespace quill
