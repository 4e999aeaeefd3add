#pragma once
// AbstructDAO: the thin layer over the encrypted database file that every table access goes
// through. There is no long-lived connection: each public operation opens the file with its key,
// does its work and closes it again, on success and on failure alike. Results are integer codes
// (0 success, 1 failure, except where a function says otherwise); the text of the last failure
// is kept in LastError() for whoever wants to show it, and is never logged.
//
// What reaches SQL text is checked: the table name and every column name must be plain
// identifiers and are quoted, column declarations must use the known attributes, and values are
// always bound as statement parameters.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "storage/DataTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quill {

// One value bound to a statement parameter.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;

// One table's new content for ReplaceTables: its columns and its rows, column by column.
struct TableReplacement {
    const std::string& Name;
    const std::vector<std::string>& ColumnAttributeList;
    const std::vector<std::string>& ColumnNameList;
    const std::vector<std::vector<std::string>>& FieldDataList;  // column-major; empty: no rows
};

// The table as reading it back returns it right after ReplaceTables stored `table`: its columns,
// each value of the kind it is bound as, the rows in the table's order (by the integer primary
// key, the last row of a key kept; else as inserted). Nothing for a table whose read-back this
// cannot be sure of (a column of no known kind, an empty column, a value that does not bind).
std::optional<DataTable> StoredTable(const TableReplacement& table);

// A column and a value: one entry of a SET list, or the equality of a WHERE clause.
struct SqlColumnValue {
    std::string Column;
    SqlValue Value;
};

class AbstructDAO {
public:
// The SQLite headers define these names as macros; keep them out of the way while the constants
// of the same names are declared.
#pragma push_macro("SQLITE_OK")
#pragma push_macro("SQLITE_ERROR")
#pragma push_macro("SQLITE_ROW")
#pragma push_macro("SQLITE_DONE")
#pragma push_macro("SQLITE_INTEGER")
#pragma push_macro("SQLITE_FLOAT")
#pragma push_macro("SQLITE_TEXT")
#pragma push_macro("SQLITE_BLOB")
#pragma push_macro("SQLITE_NULL")
#undef SQLITE_OK
#undef SQLITE_ERROR
#undef SQLITE_ROW
#undef SQLITE_DONE
#undef SQLITE_INTEGER
#undef SQLITE_FLOAT
#undef SQLITE_TEXT
#undef SQLITE_BLOB
#undef SQLITE_NULL
    struct Define {
        static constexpr const char* Dllimport = "sqlcipher";  // the library we link
        static constexpr int SQLITE_OK = 0;
        static constexpr int SQLITE_ERROR = 1;
        static constexpr int SQLITE_ROW = 100;
        static constexpr int SQLITE_DONE = 101;
        static constexpr int SQLITE_INTEGER = 1;
        static constexpr int SQLITE_FLOAT = 2;
        static constexpr int SQLITE_TEXT = 3;
        static constexpr int SQLITE_BLOB = 4;
        static constexpr int SQLITE_NULL = 5;
        static constexpr const char* DB_NAME = "tmp.png";  // the database file in the data folder

        // The engine's persistent data folder: used only when the app-private files folder
        // cannot be had.
        static inline std::string PersistentDataPath;
        // The persistent data folder: the app-private files folder (VelAndroidPath, the
        // --data-dir folder on the desktop), else PersistentDataPath. Empty when neither can be
        // had; then *why (when given) says what went wrong.
        static std::string DataFolder(std::string* why = nullptr);
        // DataFolder() joined with DB_NAME; empty when there is no data folder.
        static std::string DatabasePath(std::string* why = nullptr);
    };
#pragma pop_macro("SQLITE_NULL")
#pragma pop_macro("SQLITE_BLOB")
#pragma pop_macro("SQLITE_TEXT")
#pragma pop_macro("SQLITE_FLOAT")
#pragma pop_macro("SQLITE_INTEGER")
#pragma pop_macro("SQLITE_DONE")
#pragma pop_macro("SQLITE_ROW")
#pragma pop_macro("SQLITE_ERROR")
#pragma pop_macro("SQLITE_OK")

    using StringList = std::vector<std::string>;
    using FieldData = std::vector<StringList>;  // column-major: one list of value texts per column

    std::string TableName;            // the table the next operation works on
    sqlite3* DatabasePtr = nullptr;   // the connection of the operation in progress

    AbstructDAO() = default;
    AbstructDAO(const AbstructDAO&) = delete;
    AbstructDAO& operator=(const AbstructDAO&) = delete;
    AbstructDAO(AbstructDAO&& other) noexcept;             // takes over the target and state
    AbstructDAO& operator=(AbstructDAO&& other) noexcept;  // closes its own connection first
    virtual ~AbstructDAO();

    // ---- connection ----------------------------------------------------------------------
    // Opens the database file and sets its key (read anew from the key-material file). A data
    // folder that is not set, or a key that is missing or empty, fails before the file is
    // touched: the database is never opened without its key. IsHashCheck is not used.
    int SQLiteOpen(bool IsHashCheck = false);
    // Compiles one statement; on failure the connection is closed and the code returned.
    int Prepare(const std::string& Query, sqlite3_stmt*& StmHandle);

    // ---- tables --------------------------------------------------------------------------
    // Creates TableName with the declared columns, or appends the missing ones when it exists.
    int CreateTable(const StringList& ColumnAttributeList, const StringList& ColumnNameList);
    // 1 when TableName exists, 0 when not, 2 on error. Needs an open connection; leaves it open
    // unless it fails.
    int IsExistTable();
    // Appends the declared columns the existing table lacks (1 when columns were added).
    int IsLackingForColumns(const StringList& ColumnAttributeList, const StringList& ColumnNameList);
    // Number of rows of TableName (0 also on error).
    int CountAllData();

    // ---- writes --------------------------------------------------------------------------
    // Inserts or replaces many rows in one transaction with one prepared statement.
    int InsertData(const StringList& ColumnAttributeList, const StringList& ColumnNameList,
                   const FieldData& FieldDataList, bool ShouldClean = false);
    // Replaces every listed table (drop, create with the declared columns, insert every row)
    // in one transaction on one connection: all of them, or - after any failure, or a kill at
    // any moment - none, every table as it was. Everything is checked before the file is
    // touched. TableName is left at the last table worked on.
    int ReplaceTables(const std::vector<TableReplacement>& tables);
    // One INSERT of the given columns; the values are bound, never written into the SQL.
    int InsertDataBySentence(const StringList& Columns, const std::vector<SqlValue>& Values);
    // One UPDATE of the SET list, on every row or on the rows where the column equals the value.
    int UpdateBySentence(const std::vector<SqlColumnValue>& Set,
                         const std::optional<SqlColumnValue>& Where);

    // ---- steps of the writes (they expect the connection of the operation) ----------------
    int TransactionStart();
    int TransactionCommit(sqlite3_stmt* StmHandle);    // rolls back when the commit fails
    int TransactionRollBack(sqlite3_stmt* StmHandle);  // then finalizes and closes
    // Binds and steps every row; rolls back and returns 1 at the first failing row.
    int ParameterBinding(sqlite3_stmt* StmHandle, const StringList& ColumnAttributeList,
                         const FieldData& FieldDataList);
    // Reads a prepared query's result. A read that stops on an error leaves the table empty
    // and returns 1, so a half-read table is never taken for a whole one.
    int CreateDataTable(sqlite3_stmt* StmHandle, DataTable& Table);

    // The text of the last failure ("" after a success); it never holds a key or a value.
    const std::string& LastError() const { return lastError_; }

protected:
    int Fail(std::string message, int code = 1);  // records the message, returns the code
    int FailSqlite(const std::string& what, int code = 1);  // the same, with the library's message
    bool CheckTableName();                        // fails (records why) for a bad TableName
    void Close();                                 // closes the connection if one is open
    void Succeed() { lastError_.clear(); }
    // Binds the values to parameters 1..n; false (and a recorded failure) when one is refused.
    bool BindValues(sqlite3_stmt* statement, const std::vector<SqlValue>& values);
    // The UPDATE of UpdateBySentence and its values in parameter order (0 when sound; a refusal
    // is recorded and 1 returned, before anything is opened).
    int UpdateStatement(const std::vector<SqlColumnValue>& Set, const std::optional<SqlColumnValue>& Where,
                        std::string& sql, std::vector<SqlValue>& values);

private:
    // Open, begin, prepare, bind, step and commit one statement (the one-statement writes).
    int RunWriteStatement(const std::string& sql, const std::vector<SqlValue>& values);
    // The checks of a column declaration and of insert lists (0 when sound; Fail otherwise).
    int CheckColumnDeclarations(const StringList& ColumnAttributeList, const StringList& ColumnNameList);
    int CheckInsertLists(const StringList& ColumnNameList, const FieldData& FieldDataList);
    std::string CreateTableSql(const StringList& ColumnAttributeList, const StringList& ColumnNameList) const;
    std::string InsertSql(const StringList& ColumnNameList, size_t columns) const;
    // One table of ReplaceTables inside its transaction; on failure rolls back and closes.
    int ReplaceOneTable(const TableReplacement& table);

    std::string lastError_;
};

}  // namespace quill
