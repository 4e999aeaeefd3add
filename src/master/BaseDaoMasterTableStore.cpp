/*
 * Reads and writes the master tables through one shared BaseDAO, with a one-time shortcut in
 * memory. ReplaceTables keeps what it has just written in stored_, and the next GetAllTables hands
 * those tables out and reads only the rest from the database. The single-table methods go through
 * GetBaseDAO, which empties stored_ first, so reads such as GetAllData end the shortcut too.
 */
#include "master/BaseDaoMasterTableStore.h"

namespace quill {

BaseDAO& BaseDaoMasterTableStore::GetBaseDAO(const std::string& TableName) {
    stored_.clear();  // the caller may write through it
    dao_.TableName = TableName;
    return dao_;
}

int BaseDaoMasterTableStore::DropTable(const std::string& table) { return GetBaseDAO(table).DropTable(); }

int BaseDaoMasterTableStore::CreateTable(const std::string& table, const StringList& ColumnAttributeList,
                                         const StringList& ColumnNameList) {
    return GetBaseDAO(table).CreateTable(ColumnAttributeList, ColumnNameList);
}

int BaseDaoMasterTableStore::InsertData(const std::string& table, const StringList& ColumnAttributeList,
                                        const StringList& ColumnNameList, const FieldData& FieldDataList) {
    return GetBaseDAO(table).InsertData(ColumnAttributeList, ColumnNameList, FieldDataList);
}

int BaseDaoMasterTableStore::ReplaceTables(const std::vector<MasterTableLists>& tables) {
    std::vector<TableReplacement> replacements;
    replacements.reserve(tables.size());
    for (const MasterTableLists& t : tables) {
        replacements.push_back({t.TableName, t.MasterColumnAttributeList, t.MasterColumnNameList, t.MasterFieldDataList});
    }
    // Cleared before the write, so a failed replace leaves nothing here that could be taken for
    // the database's content.
    stored_.clear();
    if (dao_.ReplaceTables(replacements) != 0) return 1;
    for (const TableReplacement& replacement : replacements) {
        if (std::optional<DataTable> table = StoredTable(replacement)) stored_[replacement.Name] = std::move(*table);
    }
    return 0;
}

std::vector<std::optional<size_t>> BaseDaoMasterTableStore::RowCounts(const std::vector<std::string>& tables) {
    std::vector<std::optional<size_t>> counts;
    // This uses dao_ directly, so counting leaves stored_ in place for GetAllTables. A missing
    // count stays nullopt instead of becoming 0.
    for (const std::optional<int64_t>& rows : dao_.CountRows(tables)) {
        counts.push_back(rows ? std::optional<size_t>(static_cast<size_t>(*rows)) : std::nullopt);
    }
    return counts;
}

DataTable BaseDaoMasterTableStore::GetAllData(const std::string& table) { return GetBaseDAO(table).GetAllData(); }

std::vector<DataTable> BaseDaoMasterTableStore::GetAllTables(const std::vector<std::string>& tables) {
    std::vector<DataTable> all(tables.size());
    std::vector<std::string> unread;
    std::vector<size_t> positions;  // of the unread tables in `all`
    for (size_t i = 0; i < tables.size(); ++i) {
        const auto stored = stored_.find(tables[i]);
        if (stored != stored_.end()) {
            // The table is moved out and its entry erased, so a name listed twice gets its second
            // copy from the database.
            all[i] = std::move(stored->second);
            stored_.erase(stored);
        } else {
            unread.push_back(tables[i]);
            positions.push_back(i);
        }
    }
    stored_.clear();
    if (unread.empty()) return all;
    std::vector<DataTable> read = dao_.GetAllDataOf(unread);
    // With A, B and C asked for and only B stored, unread is {A, C} and positions is {0, 2}, so
    // read[1] lands in all[2].
    for (size_t k = 0; k < read.size(); ++k) all[positions[k]] = std::move(read[k]);
    return all;
}

DataTable BaseDaoMasterTableStore::GetDataById(const std::string& table, const std::string& Id) {
    return GetBaseDAO(table).GetDataById(Id);
}

}  // namespace quill
