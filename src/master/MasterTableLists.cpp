/*
 * Converts one table of the parsed master document into lists of text: column names, column
 * attributes, and values grouped by column. BuildMasterTable runs the steps in order, first the
 * names and attributes, then their checks, then the values and their checks, since each later step
 * indexes into lists that the earlier ones have proved to match. A table with nothing in it gives
 * an empty optional, while a malformed one ends in a MasterDocumentError thrown by Reject.
 */
#include "master/MasterTableLists.h"

#include <charconv>
#include <set>

#include "master/MasterColumnRules.h"
#include "master/MasterRecordColumns.h"

namespace quill {
namespace {

// Because this never returns, callers can use a value straight after testing it, as ElementTexts
// does with `*text`.
[[noreturn]] void Reject(const std::string& tableName, const std::string& what) {
    throw MasterDocumentError("table \"" + tableName + "\": " + what);
}

// Writes at most 15 significant digits, without trailing zeros, and a capital E for the exponent:
// 0.5 gives "0.5" and 1e20 gives "1E+20".
std::string GeneralNumber(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) c = c == 'e' ? 'E' : c;
    return text;
}

// The table's array node; element `index` of it must be an object.
JsonNode TableElement(const std::string& tableName, const JsonNode& gameMaster, size_t index,
                      const char* role) {
    // `role` only words the messages. The missing case is tested before Value() is used, for the
    // table and for its element alike.
    const JsonNode table = gameMaster[tableName];
    if (table.IsNothing() || !table.Value().IsArray()) Reject(tableName, "is not an array");
    const JsonNode element = table[index];
    if (element.IsNothing()) Reject(tableName, std::string("has no element for the ") + role);
    if (!element.Value().IsObject()) Reject(tableName, std::string("the ") + role + " are not an object");
    return element;
}

// Takes the values of the members, not their keys, in document order. Names and attributes are
// read this way separately and belong together by position.
std::vector<std::string> ElementTexts(const std::string& tableName, const JsonNode& gameMaster, size_t index,
                                      const char* role) {
    const JsonNode element = TableElement(tableName, gameMaster, index, role);
    std::vector<std::string> texts;
    for (const auto& [member, value] : element.Members()) {
        auto text = MasterValueText(value.Value());
        if (!text) Reject(tableName, std::string("the ") + role + " hold a " + value.Value().TypeName());
        texts.push_back(std::move(*text));
    }
    return texts;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Applies to the parsed document the rules that TableReader::ReadHeader applies to a table file,
// and also refuses an empty column list. The counts are compared first because the loop uses one
// index for both lists.
void CheckColumns(const MasterTableLists& lists) {
    const std::string& t = lists.TableName;
    const auto& names = lists.MasterColumnNameList;
    const auto& attributes = lists.MasterColumnAttributeList;
    if (names.empty()) Reject(t, "has no columns");
    if (attributes.size() != names.size()) {
        Reject(t, std::to_string(names.size()) + " column names but " + std::to_string(attributes.size()) +
                      " column attributes");
    }
    std::set<std::string> seen;
    int primaryKeys = 0;
    for (size_t j = 0; j < names.size(); ++j) {
        if (!IsValidMasterIdentifier(names[j])) Reject(t, "column name \"" + names[j] + "\" is not allowed");
        if (!seen.insert(Lower(names[j])).second) Reject(t, "column \"" + names[j] + "\" appears twice");
        if (!IsKnownColumnAttribute(attributes[j])) {
            Reject(t, "column \"" + names[j] + "\" has the unknown attribute \"" + attributes[j] + "\"");
        }
        primaryKeys += attributes[j] == kAttributePrimaryKey;
    }
    if (primaryKeys > 1) Reject(t, "has more than one primary key column");
}

// Goes column by column, so with several bad values the one reported is in the leftmost bad
// column, not necessarily in the topmost row. It relies on CheckColumns having matched names and
// attributes.
void CheckValues(const MasterTableLists& lists) {
    for (size_t j = 0; j < lists.MasterFieldDataList.size(); ++j) {
        const auto& column = lists.MasterFieldDataList[j];
        for (size_t r = 0; r < column.size(); ++r) {
            const std::string why = ValueMismatch(lists.MasterColumnAttributeList[j], column[r]);
            if (why.empty()) continue;
            Reject(lists.TableName, "row " + std::to_string(r + 1) + " column \"" + lists.MasterColumnNameList[j] +
                                        "\": value \"" + column[r] + "\" " + why);
        }
    }
}

}  // namespace

// Gives the text form in which values are checked and kept. Kinds without a case here, such as an
// object, give nothing, and the callers turn that into a rejection.
std::optional<std::string> MasterValueText(const JsonValue& value) {
    using Kind = JsonValue::Kind;
    switch (value.GetKind()) {
        case Kind::String: return std::string(value.String());
        case Kind::Boolean: return value.Boolean() ? "True" : "False";
        case Kind::Integer: return std::to_string(value.Integer());
        case Kind::Unsigned: return std::to_string(value.Unsigned());
        case Kind::Float: return GeneralNumber(value.Float());
        default: return std::nullopt;
    }
}

// Looks only at the count, so an object with members passes as well; TableElement refuses it
// afterwards.
bool IsArrayType(const JsonNode& table) { return table.Count() > 0; }

std::vector<std::string> CreateColumnNameList(const std::string& tableName, const JsonNode& gameMaster) {
    return ElementTexts(tableName, gameMaster, 0, "column names");
}

std::vector<std::string> CreateColumnAttributeList(const std::string& tableName, const JsonNode& gameMaster) {
    return ElementTexts(tableName, gameMaster, 1, "column attributes");
}

// Turns rows into columns: the rows (1, a) and (2, b) become {"1", "2"} and {"a", "b"}, so a value
// is found at fields[column][row].
std::vector<std::vector<std::string>> CreateFieldDataList(const std::string& tableName,
                                                          const JsonNode& gameMaster) {
    // The width comes from the column-name object; this call also refuses a table that is not an
    // array.
    const size_t columns = TableElement(tableName, gameMaster, 0, "column names").Count();
    const JsonNode table = gameMaster[tableName];
    std::vector<std::vector<std::string>> fields(columns);
    // Guards the unsigned subtraction, which would wrap round to a huge number for a table of
    // fewer than two elements.
    const size_t rows = table.Count() > 2 ? table.Count() - 2 : 0;
    for (auto& column : fields) column.reserve(rows);
    std::vector<JsonValue> elements;
    std::vector<JsonValue> values;  // of one row, reused
    table.Value().Elements(elements);
    for (size_t i = 2; i < elements.size(); ++i) {
        const JsonValue& row = elements[i];
        // Element 2 is row 1, hence i - 1.
        const auto where = [i] { return "row " + std::to_string(i - 1); };  // only for a fault
        if (!row.IsObject()) Reject(tableName, where() + " is not an object");
        row.Elements(values);
        if (values.size() != columns) {
            Reject(tableName, where() + " has " + std::to_string(values.size()) + " values for " +
                                  std::to_string(columns) + " columns");
        }
        // Values are taken by position, not by member name, so the members of a row must stand in
        // the same order as the column names.
        for (size_t j = 0; j < columns; ++j) {
            auto text = MasterValueText(values[j]);
            if (!text) Reject(tableName, where() + " value " + std::to_string(j + 1) + " is " + values[j].TypeName());
            fields[j].push_back(std::move(*text));
        }
    }
    return fields;
}

std::optional<MasterTableLists> BuildMasterTable(const std::string& tableName, const JsonNode& gameMaster) {
    // An empty table is skipped without an error; the faults found below throw.
    if (!IsArrayType(gameMaster[tableName])) return std::nullopt;
    if (!IsValidMasterIdentifier(tableName)) Reject(tableName, "the table name is not allowed");
    if (IsReservedTableName(tableName)) Reject(tableName, "is reserved for the player data and the database itself");
    MasterTableLists lists;
    lists.TableName = tableName;
    lists.MasterColumnNameList = CreateColumnNameList(tableName, gameMaster);
    lists.MasterColumnAttributeList = CreateColumnAttributeList(tableName, gameMaster);
    CheckColumns(lists);
    // Checked before the values are converted, so a table that its records could not read is
    // refused early.
    if (const std::string missing = MissingRecordColumn(tableName, lists.MasterColumnNameList); !missing.empty()) {
        Reject(tableName, "lacks the column \"" + missing + "\" that its records read");
    }
    lists.MasterFieldDataList = CreateFieldDataList(tableName, gameMaster);
    // Needs the attributes checked above and the value lists just built, one for each column.
    CheckValues(lists);
    return lists;
}

}  // namespace quill
