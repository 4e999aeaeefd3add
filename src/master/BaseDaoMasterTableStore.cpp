#include "master/BaseDaoMasterTableStore.h"

namespace quill {

BaseDAO& BaseDaoMasterTableStore::GetBaseDAO(const std::string& TableName) {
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
    return dao_.ReplaceTables(replacements);
}

std::vector<std::optional<size_t>> BaseDaoMasterTableStore::RowCounts(const std::vector<std::string>& tables) {
    std::vector<std::optional<size_t>> counts;
    for (const std::optional<int64_t>& rows : dao_.CountRows(tables)) {
        counts.push_back(rows ? std::optional<size_t>(static_cast<size_t>(*rows)) : std::nullopt);
    }
    return counts;
}

DataTable BaseDaoMasterTableStore::GetAllData(const std::string& table) { return GetBaseDAO(table).GetAllData(); }

std::vector<DataTable> BaseDaoMasterTableStore::GetAllTables(const std::vector<std::string>& tables) {
    return dao_.GetAllDataOf(tables);
}

DataTable BaseDaoMasterTableStore::GetDataById(const std::string& table, const std::string& Id) {
    return GetBaseDAO(table).GetDataById(Id);
}

}  // namespace quill
