/*
 * Keeps master tables in an ordered map and applies the table rules in code. CreateTable fixes the
 * columns and finds the key column, InsertData turns value texts into typed cells by attribute,
 * and both readers pass pointers to the chosen rows to ToDataTable, which copies them out. A table
 * must have been created before rows can go in. Drops, creates and inserts pass through
 * WriteAllowed, which counts them and can refuse them. ReplaceTables chains the three and restores
 * a snapshot of the map when a step fails.
 */
#include "master/MemoryMasterTableStore.h"

#include <algorithm>
#include <charconv>

#include "master/MasterColumnRules.h"

namespace quill {
namespace {

// The whole text must be one decimal integer that fits 64 bits: "12a" and "1.0" stop before the
// end and are refused, and so are an empty or overflowing text. The conditional yields a temporary
// string, which the const reference keeps alive until the return.
bool ParseInteger(const std::string& text, int64_t& out) {
    const std::string& value = text == "True" ? "1" : text == "False" ? "0" : text;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && end == value.data() + value.size() && !value.empty();
}

bool ParseReal(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsIntegerAttribute(const std::string& attribute) {
    return attribute == kAttributePrimaryKey || attribute == kAttributeInteger;
}

}  // namespace

// The limit is compared with the count since the store was made, not since the limit was set. With
// a limit of 2 on a new store, two writes pass and the third is refused; a refusal is not counted,
// so later writes are refused too until the limit changes.
bool MemoryMasterTableStore::WriteAllowed() {
    if (failAfter_ && writes_ >= *failAfter_) return false;
    ++writes_;
    return true;
}

// 0 stands for a missing table as well as a refused drop, so a caller that must tell them apart
// has to ask HasTable first.
int MemoryMasterTableStore::DropTable(const std::string& table) {
    if (!tables_.count(table) || !WriteAllowed()) return 0;
    tables_.erase(table);
    return 1;
}

int MemoryMasterTableStore::CreateTable(const std::string& table, const StringList& ColumnAttributeList,
                                        const StringList& ColumnNameList) {
    if (!IsValidMasterIdentifier(table)) return 1;
    // No columns declared counts as success, yet no table is made; a later InsertData into that
    // name fails.
    if (ColumnAttributeList.empty() || ColumnNameList.empty()) return 0;
    if (ColumnAttributeList.size() != ColumnNameList.size()) return 1;
    for (size_t i = 0; i < ColumnNameList.size(); ++i) {
        if (!IsValidMasterIdentifier(ColumnNameList[i]) || !IsKnownColumnAttribute(ColumnAttributeList[i])) return 1;
    }
    const auto existing = tables_.find(table);
    if (existing != tables_.end()) {
        // Columns are only ever appended: the existing ones are taken as the first declared.
        Table& t = existing->second;
        // Only the number of columns is compared, not their names. Nothing to append means no
        // write is counted.
        if (ColumnNameList.size() <= t.names.size()) return 0;
        if (!WriteAllowed()) return 1;
        for (size_t i = t.names.size(); i < ColumnNameList.size(); ++i) {
            t.names.push_back(ColumnNameList[i]);
            t.attributes.push_back(ColumnAttributeList[i]);
            // Rows already stored get a NULL cell for each new column, which keeps every row as
            // wide as the name list. The NOT NULL check in InsertData looks only at the rows being
            // inserted.
            for (auto& row : t.rows) row.emplace_back();
        }
        return 0;
    }
    if (!WriteAllowed()) return 1;
    Table t;
    t.names = ColumnNameList;
    t.attributes = ColumnAttributeList;
    for (size_t i = 0; i < t.attributes.size(); ++i) {
        if (t.attributes[i] == kAttributePrimaryKey) t.primaryKey = i;
    }
    tables_.emplace(table, std::move(t));
    return 0;
}

int MemoryMasterTableStore::InsertData(const std::string& table, const StringList& ColumnAttributeList,
                                       const StringList& ColumnNameList, const FieldData& FieldDataList) {
    const auto found = tables_.find(table);
    if (found == tables_.end()) return 1;
    Table copy = found->second;  // the insert is one transaction: work on a copy
    const size_t k = FieldDataList.size();
    // Guarantees that the name and attribute lookups by j below stay in range; surplus names or
    // attributes without values are tolerated.
    if (k > ColumnNameList.size() || ColumnAttributeList.size() < k) return 1;
    // Maps each incoming column to its position in the table by name, so the caller's column order
    // may differ from the stored one.
    std::vector<size_t> target(k);
    for (size_t j = 0; j < k; ++j) {
        const auto it = std::find(copy.names.begin(), copy.names.end(), ColumnNameList[j]);
        if (it == copy.names.end()) return 1;
        target[j] = static_cast<size_t>(it - copy.names.begin());
    }
    // The first list sets the row count. A later list that is shorter fails the insert at the
    // first row it lacks.
    const size_t rows = k == 0 ? 0 : FieldDataList[0].size();
    for (size_t r = 0; r < rows; ++r) {
        std::vector<Cell> row(copy.names.size());
        for (size_t j = 0; j < k; ++j) {
            if (FieldDataList[j].size() <= r) return 1;
            const std::string& text = FieldDataList[j][r];
            const std::string& attribute = ColumnAttributeList[j];
            Cell& cell = row[target[j]];
            // Conversion follows the attributes passed in by the caller, not those stored with the
            // table. An unknown attribute leaves the cell NULL, as does a table column that was
            // not passed, and the check below then refuses the row.
            if (IsIntegerAttribute(attribute)) {
                if (!ParseInteger(text, cell.integer)) return 1;
                cell.kind = Cell::Kind::Integer;
            } else if (attribute == kAttributeReal) {
                if (!ParseReal(text, cell.real)) return 1;
                cell.kind = Cell::Kind::Real;
            } else if (attribute == kAttributeText) {
                cell.kind = Cell::Kind::Text;
                cell.text = text;
            }
        }
        // NOT NULL holds for every declared column.
        for (const Cell& cell : row) {
            if (cell.kind == Cell::Kind::Null) return 1;
        }
        // Without a key, rows stay in insertion order and duplicates are kept.
        if (!copy.primaryKey) {
            copy.rows.push_back(std::move(row));
            continue;
        }
        const size_t key = *copy.primaryKey;
        // Rows are sorted by key, so a binary search finds the first key not below the new one.
        // With keys 1, 3 and 5, a new 3 replaces the row in place and a new 4 goes in before 5.
        // When one call holds a key twice, the later row wins.
        const auto at = std::lower_bound(copy.rows.begin(), copy.rows.end(), row[key].integer,
                                         [key](const std::vector<Cell>& r, int64_t id) { return r[key].integer < id; });
        if (at != copy.rows.end() && (*at)[key].integer == row[key].integer) {
            *at = std::move(row);  // REPLACE: the whole row
        } else {
            copy.rows.insert(at, std::move(row));
        }
    }
    // One write is counted per call, however many rows it has, and only after every row was
    // accepted. Each earlier return leaves the stored table untouched because just the copy was
    // changed.
    if (!WriteAllowed()) return 1;
    found->second = std::move(copy);
    return 0;
}

int MemoryMasterTableStore::ReplaceTables(const std::vector<MasterTableLists>& tables) {
    // Each step counts as a write (and can be made to fail); a failure puts every table back.
    const std::map<std::string, Table> before = tables_;
    for (const MasterTableLists& t : tables) {
        // HasTable comes first because DropTable returns 0 for a missing table, which is no
        // failure here. Replacing an existing table that has columns and field lists takes three
        // writes, a new one two.
        const bool dropped = !HasTable(t.TableName) || DropTable(t.TableName) == 1;
        const bool stored =
            dropped && CreateTable(t.TableName, t.MasterColumnAttributeList, t.MasterColumnNameList) == 0 &&
            (t.MasterFieldDataList.empty() ||
             InsertData(t.TableName, t.MasterColumnAttributeList, t.MasterColumnNameList, t.MasterFieldDataList) == 0);
        if (!stored) {
            // Brings back tables replaced earlier in the same call too. The write count is not
            // rolled back.
            tables_ = before;
            lastError_ = "table \"" + t.TableName + "\" could not be stored";
            return 1;
        }
    }
    return 0;
}

std::vector<std::optional<size_t>> MemoryMasterTableStore::RowCounts(const std::vector<std::string>& tables) {
    std::vector<std::optional<size_t>> counts;
    for (const std::string& table : tables) {
        const auto found = tables_.find(table);
        // The explicit optional gives both branches a common type; nullopt and a plain size_t have
        // none.
        counts.push_back(found == tables_.end() ? std::nullopt : std::optional<size_t>(found->second.rows.size()));
    }
    return counts;
}

// The pointers refer to rows inside the store, so they must be used before anything changes the
// table. The result holds copies and outlives later writes.
DataTable MemoryMasterTableStore::ToDataTable(const Table& table,
                                              const std::vector<const std::vector<Cell>*>& rows) const {
    DataTable result;
    result.Columns = table.names;
    for (const auto* row : rows) {
        std::vector<DataValue> values;
        values.reserve(row->size());
        for (const Cell& cell : *row) {
            switch (cell.kind) {
                case Cell::Kind::Null: values.emplace_back(std::monostate{}); break;
                case Cell::Kind::Integer: values.emplace_back(static_cast<int64_t>(cell.integer)); break;
                case Cell::Kind::Real: values.emplace_back(cell.real); break;
                case Cell::Kind::Text: values.emplace_back(cell.text); break;
            }
        }
        result.AddRow(std::move(values));
    }
    return result;
}

DataTable MemoryMasterTableStore::GetAllData(const std::string& table) {
    const auto found = tables_.find(table);
    if (found == tables_.end()) return {};
    std::vector<const std::vector<Cell>*> rows;
    for (const auto& row : found->second.rows) rows.push_back(&row);
    return ToDataTable(found->second, rows);
}

// A missing table or one without an "id" column gives a result without columns; an id that matches
// nothing gives the columns with no rows.
DataTable MemoryMasterTableStore::GetDataById(const std::string& table, const std::string& Id) {
    const auto found = tables_.find(table);
    if (found == tables_.end()) return {};
    const Table& t = found->second;
    const auto idColumn = std::find(t.names.begin(), t.names.end(), "id");
    if (idColumn == t.names.end()) return {};
    const size_t column = static_cast<size_t>(idColumn - t.names.begin());
    int64_t id = 0;
    // ParseInteger would read "True" as 1 and so find row 1, hence the exclusion. The flag also
    // keeps a text like "abc" from matching id 0, the initial value.
    const bool numeric = ParseInteger(Id, id) && Id != "True" && Id != "False";
    std::vector<const std::vector<Cell>*> rows;
    for (const auto& row : t.rows) {
        const Cell& cell = row[column];
        // Integer and real cells compare by number, text cells by exact spelling: "007" finds
        // integer 7 but not the text "7".
        const bool match = cell.kind == Cell::Kind::Integer ? numeric && cell.integer == id
                           : cell.kind == Cell::Kind::Text  ? cell.text == Id
                           : cell.kind == Cell::Kind::Real  ? numeric && cell.real == static_cast<double>(id)
                                                            : false;
        if (match) rows.push_back(&row);
    }
    return ToDataTable(t, rows);
}

std::vector<std::string> MemoryMasterTableStore::TableNames() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : tables_) names.push_back(name);
    return names;
}

}  // namespace quill
