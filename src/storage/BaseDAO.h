#pragma once
// BaseDAO: the reading side of the database layer. Reads come back as a DataTable, which is
// never absent: a read that fails for any reason gives an empty table (no columns, no rows),
// and LastError() says why.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/AbstructDAO.h"
#include "storage/DataTable.h"

namespace quill {

class BaseDAO : public AbstructDAO {
public:
    // Runs a query written in code; values go in as bound parameters ("?"), never in the text.
    DataTable ExecuteQuery(const std::string& Query, const std::vector<SqlValue>& Parameters = {});
    // The rows of TableName whose id equals Id (the id is bound, never written into the SQL).
    DataTable GetDataById(const std::string& Id);
    DataTable GetAllData();  // every row of TableName
    // Every row of each table, all read on one connection in one read transaction; an empty
    // table for one that cannot be read (every one is empty when the database cannot be opened).
    // TableName is left at the last table.
    std::vector<DataTable> GetAllDataOf(const std::vector<std::string>& Tables);
    int DropTable();         // 1 when the table was dropped, 0 otherwise
    // The row count of each table, on one connection; nothing for a table that does not exist
    // or cannot be read (every entry is nothing when the database cannot be opened).
    std::vector<std::optional<int64_t>> CountRows(const std::vector<std::string>& Tables);

private:
    bool ReadWholeTable(DataTable& table);  // TableName on the open connection; false on a fault
};

}  // namespace quill
