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

DataTable BaseDaoMasterTableStore::GetAllData(const std::string& table) { return GetBaseDAO(table).GetAllData(); }

DataTable BaseDaoMasterTableStore::GetDataById(const std::string& table, const std::string& Id) {
    return GetBaseDAO(table).GetDataById(Id);
}

}  // namespace quill
