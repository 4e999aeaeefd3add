#include "storage/BaseDAO.h"

#include "storage/SqlIdentifier.h"
#include "storage/Sqlite.h"

namespace quill {

DataTable BaseDAO::ExecuteQuery(const std::string& Query, const std::vector<SqlValue>& Parameters) {
    DataTable table;
    if (SQLiteOpen() != SQLITE_OK) return table;
    sqlite3_stmt* statement = nullptr;
    if (Prepare(Query, statement) != SQLITE_OK) return table;
    if (BindValues(statement, Parameters) && CreateDataTable(statement, table) == 0) Succeed();
    sqlite3_finalize(statement);
    Close();
    return table;
}

DataTable BaseDAO::GetDataById(const std::string& Id) {
    if (!CheckTableName()) return DataTable{};
    return ExecuteQuery("SELECT * FROM " + QuoteSqlIdentifier(TableName) + " WHERE id = ?;", {Id});
}

DataTable BaseDAO::GetAllData() {
    if (!CheckTableName()) return DataTable{};
    return ExecuteQuery("SELECT * FROM " + QuoteSqlIdentifier(TableName) + ";");
}

int BaseDAO::DropTable() {
    if (!CheckTableName()) return 0;
    if (SQLiteOpen() != SQLITE_OK) return 0;
    const int exists = IsExistTable();
    if (exists == 2) return 0;
    if (exists == 0) {
        Close();
        return 0;
    }
    sqlite3_stmt* statement = nullptr;
    if (Prepare("DROP TABLE " + QuoteSqlIdentifier(TableName) + ";", statement) != SQLITE_OK) return 0;
    const int step = sqlite3_step(statement);
    const bool dropped = step == SQLITE_ROW || step == SQLITE_DONE;
    if (!dropped) FailSqlite("cannot drop table '" + TableName + "'");
    sqlite3_finalize(statement);
    Close();
    return dropped ? 1 : 0;
}

}  // namespace quill
