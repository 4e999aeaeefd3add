/*
 * Runs reads, row counts and table drops against the encrypted database, opening a connection for
 * each public call and closing it before returning. A single query goes through ExecuteQuery,
 * while the multi-table calls loop over one shared connection. TableName and DatabasePtr carry the
 * target and the connection between steps, so ReadWholeTable works only between SQLiteOpen and
 * Close. Failures reach the caller as empty results, with the reason left in LastError().
 */
#include "storage/BaseDAO.h"

#include "storage/SqlIdentifier.h"
#include "storage/Sqlite.h"

namespace quill {

DataTable BaseDAO::ExecuteQuery(const std::string& Query, const std::vector<SqlValue>& Parameters) {
    DataTable table;
    if (SQLiteOpen() != SQLITE_OK) return table;
    sqlite3_stmt* statement = nullptr;
    // Prepare has already closed the connection when it fails, so returning here leaks nothing.
    if (Prepare(Query, statement) != SQLITE_OK) return table;
    if (BindValues(statement, Parameters) && CreateDataTable(statement, table) == 0) Succeed();
    // The statement is finalized before Close because SQLite does not fully release a connection
    // that still has statements.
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

std::vector<DataTable> BaseDAO::GetAllDataOf(const std::vector<std::string>& Tables) {
    std::vector<DataTable> tables(Tables.size());
    if (SQLiteOpen() != SQLITE_OK) return tables;
    // One read transaction: the tables come from one state of the file, and the file is locked
    // and checked once rather than once per table.
    const bool snapshot = sqlite3_exec(DatabasePtr, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    bool allRead = true;
    for (size_t i = 0; i < Tables.size(); ++i) {
        TableName = Tables[i];
        // The read stands left of && so that it still runs after an earlier table failed; swapped,
        // one bad name would leave all later tables empty.
        allRead = ReadWholeTable(tables[i]) && allRead;
    }
    if (snapshot) sqlite3_exec(DatabasePtr, "COMMIT;", nullptr, nullptr, nullptr);
    Close();
    if (allRead) Succeed();
    return tables;
}

bool BaseDAO::ReadWholeTable(DataTable& table) {
    if (!CheckTableName()) return false;
    const std::string sql = "SELECT * FROM " + QuoteSqlIdentifier(TableName) + ";";
    sqlite3_stmt* statement = nullptr;
    bool read = false;
    if (sqlite3_prepare_v2(DatabasePtr, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        FailSqlite("cannot read table '" + TableName + "'");
    } else {
        read = CreateDataTable(statement, table) == 0;
    }
    sqlite3_finalize(statement);
    return read;
}

int BaseDAO::DropTable() {
    if (!CheckTableName()) return 0;
    if (SQLiteOpen() != SQLITE_OK) return 0;
    const int exists = IsExistTable();
    // On 2 IsExistTable has closed the connection itself; on 0 it is still open and must be closed
    // here.
    if (exists == 2) return 0;
    if (exists == 0) {
        Close();
        return 0;
    }
    sqlite3_stmt* statement = nullptr;
    if (Prepare("DROP TABLE " + QuoteSqlIdentifier(TableName) + ";", statement) != SQLITE_OK) return 0;
    const int step = sqlite3_step(statement);
    const bool dropped = step == SQLITE_ROW || step == SQLITE_DONE;
    // The message is taken from the connection, so it has to be recorded before the finalize and
    // Close below.
    if (!dropped) FailSqlite("cannot drop table '" + TableName + "'");
    sqlite3_finalize(statement);
    Close();
    return dropped ? 1 : 0;
}

std::vector<std::optional<int64_t>> BaseDAO::CountRows(const std::vector<std::string>& Tables) {
    std::vector<std::optional<int64_t>> counts(Tables.size());
    if (SQLiteOpen() != SQLITE_OK) return counts;
    for (size_t i = 0; i < Tables.size(); ++i) {
        // A bad name just keeps its empty entry, so counts[i] still belongs to Tables[i].
        if (!IsValidSqlIdentifier(Tables[i])) continue;
        const std::string sql = "SELECT count(*) FROM " + QuoteSqlIdentifier(Tables[i]) + ";";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(DatabasePtr, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            counts[i] = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    Close();
    Succeed();
    return counts;
}

}  // namespace quill
