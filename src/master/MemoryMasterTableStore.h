#pragma once
// MemoryMasterTableStore: master tables held in memory under the same rules as the database
// tables: names and attributes checked, values bound by their column attribute ("True" and
// "False" as 1 and 0 in integer columns, integers read back as 64-bit values), rows of a table
// with an integer primary key kept in key order and replaced by key, every insert all or
// nothing. Tests, benchmarks and the fuzz target store master archives in it.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "master/MasterTableStore.h"

namespace quill {

class MemoryMasterTableStore : public MasterTableStore {
public:
    int DropTable(const std::string& table) override;
    int CreateTable(const std::string& table, const StringList& ColumnAttributeList,
                    const StringList& ColumnNameList) override;
    int InsertData(const std::string& table, const StringList& ColumnAttributeList,
                   const StringList& ColumnNameList, const FieldData& FieldDataList) override;
    int ReplaceTables(const std::vector<MasterTableLists>& tables) override;
    std::vector<std::optional<size_t>> RowCounts(const std::vector<std::string>& tables) override;
    std::string LastError() const override { return lastError_; }
    DataTable GetAllData(const std::string& table) override;
    DataTable GetDataById(const std::string& table, const std::string& Id) override;

    bool HasTable(const std::string& table) const { return tables_.count(table) != 0; }
    std::vector<std::string> TableNames() const;   // in name order
    size_t WriteCount() const { return writes_; }  // successful drops, creates and inserts
    void FailWritesAfter(std::optional<size_t> writes) { failAfter_ = writes; }  // storage faults, for tests

private:
    // A stored cell: NULL, a 64-bit integer, a real or a text (as SQLite keeps them).
    struct Cell {
        enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    struct Table {
        std::vector<std::string> names;
        std::vector<std::string> attributes;
        std::optional<size_t> primaryKey;        // column of the integer primary key
        std::vector<std::vector<Cell>> rows;     // in key order when there is a key
    };

    bool WriteAllowed();
    DataTable ToDataTable(const Table& table, const std::vector<const std::vector<Cell>*>& rows) const;

    std::map<std::string, Table> tables_;
    size_t writes_ = 0;
    std::optional<size_t> failAfter_;
    std::string lastError_;
};

}  // namespace quill
