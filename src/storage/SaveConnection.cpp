/*
 * Keeps one keyed database connection open across updates and decides before each write whether it
 * may still be used. Update builds the statement text and values, lets Connect reuse or reopen the
 * connection, then binds and steps a cached prepared statement. path_, file_ and keyMark_ describe
 * what the open connection is on; they are filled only after an open has fully succeeded.
 * Disconnect clears the path and the mark, so a closed connection never passes for a current one.
 */
#include "storage/SaveConnection.h"

#include <sys/stat.h>

#include <functional>

#include "storage/SaveFileUtility.h"
#include "storage/Sqlite.h"

namespace quill {

SaveConnection::~SaveConnection() { Disconnect(); }

std::optional<SaveConnection::FileIdentity> SaveConnection::IdentityOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(status.st_dev),
                        static_cast<unsigned long long>(status.st_ino)};
}

// The path must match and the file now at that path must still have the device and inode recorded
// at the open. A file deleted and recreated under the same name passes the first test but fails
// the second; without it, commits would go on into the old, unlinked file.
bool SaveConnection::OnCurrentFile(const std::string& path) const {
    if (!DatabasePtr || path.empty() || path != path_) return false;
    const std::optional<FileIdentity> current = IdentityOf(path);
    return current && *current == file_;
}

// The result 0 means no readable key. A key whose hash happens to be 0 only costs a new open at
// each write.
size_t SaveConnection::CurrentKeyMark() {
    const TaggedRead<std::string> key = SaveFileUtility::ReadKeyMaterial(SaveFileUtility::DBKeyTag);
    return key.ok() ? std::hash<std::string>{}(key.value) : 0;
}

int SaveConnection::Connect() {
    // The key file is read at every write as at every open: a key that changed makes the
    // connection open anew with it, a key that is gone fails the write like any open.
    const std::string path = Define::DatabasePath();
    const size_t keyMark = CurrentKeyMark();
    // The test for 0 comes first because keyMark_ is 0 too after Disconnect, and two absent keys
    // must not count as equal.
    if (keyMark != 0 && keyMark == keyMark_ && OnCurrentFile(path)) return 0;
    Disconnect();
    if (SQLiteOpen() != SQLITE_OK) return 1;
    if (UseWriteAheadLog() != 0) {
        Disconnect();
        return 1;
    }
    const std::optional<FileIdentity> opened = IdentityOf(path);
    if (!opened) {
        Disconnect();
        return Fail("the database '" + path + "' vanished while it was opened");
    }
    path_ = path;
    file_ = *opened;
    keyMark_ = keyMark;
    Succeed();
    return 0;
}

int SaveConnection::UseWriteAheadLog() {
    // The journal mode is read back, not assumed: a file system without shared memory keeps the
    // rollback journal, which is as safe (only slower).
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(DatabasePtr, "PRAGMA journal_mode=WAL;", -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
        FailSqlite("cannot choose the journal of the database");
        // Finalizing a null handle does nothing, so this also covers a prepare that failed.
        sqlite3_finalize(statement);
        return 1;
    }
    sqlite3_finalize(statement);
    if (sqlite3_exec(DatabasePtr, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailSqlite("cannot make the commits durable");
    }
    return 0;
}

void SaveConnection::FinalizeStatements() {
    for (Statement& statement : statements_) sqlite3_finalize(statement.Handle);
    statements_.clear();
}

void SaveConnection::Disconnect() {
    // SQLite wants the statements finalized before their connection closes, and a handle left in
    // the list would dangle on the next connection.
    FinalizeStatements();
    Close();
    path_.clear();
    keyMark_ = 0;
}

// The SQL text is the cache key. Values are bound rather than written into the text, so repeated
// saves of the same columns find the same handle. Only statements that compiled are cached.
sqlite3_stmt* SaveConnection::PreparedFor(const std::string& sql) {
    for (const Statement& statement : statements_) {
        if (statement.Sql == sql) return statement.Handle;
    }
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(DatabasePtr, sql.c_str(), static_cast<int>(sql.size()), &handle, nullptr) != SQLITE_OK) {
        FailSqlite("cannot prepare a statement on table '" + TableName + "'");
        sqlite3_finalize(handle);
        return nullptr;
    }
    statements_.push_back({sql, handle});
    return handle;
}

int SaveConnection::Update(const std::string& table, const std::vector<SqlColumnValue>& Set,
                           const std::optional<SqlColumnValue>& Where) {
    TableName = table;
    std::string sql;
    std::vector<SqlValue> values;
    if (UpdateStatement(Set, Where, sql, values) != 0) return 1;  // refused before anything opens
    if (Connect() != 0) return 1;
    sqlite3_stmt* statement = PreparedFor(sql);
    bool written = statement != nullptr && BindValues(statement, values);
    // An UPDATE that matches no row also ends in SQLITE_DONE and counts as written.
    if (written && sqlite3_step(statement) != SQLITE_DONE) {
        FailSqlite("cannot write table '" + TableName + "'");
        written = false;
    }
    // The handle stays cached, so it is made ready for the next step and no value of this save
    // lingers in its bindings. This must come before Disconnect, which finalizes the handle.
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (!written) {
        Disconnect();  // the next write starts on a fresh connection
        return 1;
    }
    Succeed();
    return 0;
}

}  // namespace quill
