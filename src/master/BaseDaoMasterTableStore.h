#pragma once
// BaseDaoMasterTableStore: the master tables in the encrypted database, through the one
// BaseDAO the data manager re-targets per table (TableName is set before every call).

#include <map>
#include <string>

#include "master/MasterTableStore.h"
#include "storage/BaseDAO.h"

namespace quill {

class BaseDaoMasterTableStore : public MasterTableStore {
public:
    int DropTable(const std::string& table) override;
    int CreateTable(const std::string& table, const StringList& ColumnAttributeList,
                    const StringList& ColumnNameList) override;
    int InsertData(const std::string& table, const StringList& ColumnAttributeList,
                   const StringList& ColumnNameList, const FieldData& FieldDataList) override;
    int ReplaceTables(const std::vector<MasterTableLists>& tables) override;
    std::vector<std::optional<size_t>> RowCounts(const std::vector<std::string>& tables) override;
    DataTable GetAllData(const std::string& table) override;
    std::vector<DataTable> GetAllTables(const std::vector<std::string>& tables) override;  // one connection
    DataTable GetDataById(const std::string& table, const std::string& Id) override;

    BaseDAO& GetBaseDAO(const std::string& TableName);  // the shared DAO, set to the table
    std::string LastError() const override { return dao_.LastError(); }  // of the last operation

private:
    BaseDAO dao_;
    // The tables the last ReplaceTables stored, as reading them back would return them: the next
    // GetAllTables takes them from here rather than from the file. Any other write drops them.
    std::map<std::string, DataTable> stored_;
};

}  // namespace quill
