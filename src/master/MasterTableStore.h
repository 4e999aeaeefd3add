#pragma once
// MasterTableStore: the table operations the master data needs from the local database, and
// nothing more. The parse replaces tables with them and the data model reads them back. The
// database layer's BaseDAO provides each of them; an in-memory store with the same rules
// (MemoryMasterTableStore) serves tests, benchmarks and the fuzz target.
//
// Result codes follow the database layer: 0 success, 1 failure, except where noted.

#include <optional>
#include <string>
#include <vector>

#include "master/MasterTableLists.h"
#include "storage/DataTable.h"

namespace quill {

class MasterTableStore {
public:
    using StringList = std::vector<std::string>;
    using FieldData = std::vector<StringList>;  // column-major: one list of value texts per column

    virtual ~MasterTableStore() = default;

    // 1 when the table existed and was dropped, 0 otherwise.
    virtual int DropTable(const std::string& table) = 0;
    // Creates the table with the declared columns, or appends the missing ones when it exists.
    virtual int CreateTable(const std::string& table, const StringList& ColumnAttributeList,
                            const StringList& ColumnNameList) = 0;
    // Inserts or replaces every row in one transaction: all of them or none.
    virtual int InsertData(const std::string& table, const StringList& ColumnAttributeList,
                           const StringList& ColumnNameList, const FieldData& FieldDataList) = 0;
    // Replaces every listed table (drop, create, insert) in one transaction: all of them, or -
    // after a failure or a kill at any moment - none, every table as it was. 0 when stored.
    virtual int ReplaceTables(const std::vector<MasterTableLists>& tables) = 0;
    // The number of rows of each table; nothing for one that does not exist or cannot be read.
    virtual std::vector<std::optional<size_t>> RowCounts(const std::vector<std::string>& tables) = 0;
    // Why the last write failed, naming the table ("" when it is not known).
    virtual std::string LastError() const { return {}; }
    // Every row of the table in table order; an empty table (no columns) when it cannot be read.
    virtual DataTable GetAllData(const std::string& table) = 0;
    // GetAllData of every listed table, in order; a store may read them all at once.
    virtual std::vector<DataTable> GetAllTables(const std::vector<std::string>& tables) {
        std::vector<DataTable> read;
        read.reserve(tables.size());
        for (const std::string& table : tables) read.push_back(GetAllData(table));
        return read;
    }
    // The rows whose id equals `Id`; empty when there is none or the read fails.
    virtual DataTable GetDataById(const std::string& table, const std::string& Id) = 0;
};

}  // namespace quill
