#pragma once
// SaveConnection: the one connection the player store keeps open for the saves of its one-row
// records (the player row, the analytics row), so that a save pays for its statement and its
// commit only, not for opening, keying and reading the schema of the file each time.
//
//     SaveConnection saves;
//     saves.Connect();                                    // optional: the first write connects
//     saves.Update("player_info", {{"coin", "12"}}, SqlColumnValue{"id", int64_t{1}});
//
// Opening is the same as every operation's (AbstructDAO::SQLiteOpen: the data folder, the key
// read from the key-material file, never unkeyed); then the file is switched to write-ahead
// logging with full sync. A commit is then one append to the "-wal" file beside the database and
// one fsync: a kill or a power cut at any moment leaves the last committed save. The "-wal" and
// "-shm" files lie beside the database while any connection is open and are folded back into it
// and removed when the last one closes; the sqlcipher shell reads the database with them as well.
//
// Each UPDATE text is prepared once for the life of the connection. Before each write the
// connection checks that it is still on the database file of the current data folder (the
// folder changed, or the file was deleted or replaced by another) and that the key-material
// file still holds the key it was opened with (read at every write, as at every open), and opens
// anew when not: a key that is gone or wrong fails the write as it fails any open. A write that
// fails closes the connection, so the next write starts afresh. (A file replaced while the
// game runs must take the "-wal" and "-shm" of the file it replaces away with it: nothing in the
// game does so.)
//
// Everything else keeps its connection per operation: opening and migrating the tables (once per
// start), the list rewrites of owned skins and gimmicks (rare, and each one a drop-create-insert
// of its own), and the master data (stored from the delivery's load, which parses on another
// thread). A connection here is opened without SQLite's mutex, so this one must be used on the
// thread that saves the player record (the frame loop's) only.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "storage/AbstructDAO.h"

namespace quill {

class SaveConnection : public AbstructDAO {
public:
    SaveConnection() = default;
    SaveConnection(const SaveConnection&) = delete;             // one connection, kept by its owner
    SaveConnection& operator=(const SaveConnection&) = delete;
    ~SaveConnection() override;

    // Opens the database of the current data folder, unless the connection is already on it.
    // 0 when connected; otherwise LastError() says why and nothing is open.
    int Connect();
    // Closes the connection and forgets its statements (the next write connects again).
    void Disconnect();
    bool IsConnected() const { return DatabasePtr != nullptr; }

    // One UPDATE of `table` (AbstructDAO::UpdateBySentence's statement), committed on its own:
    // 0 written, 1 not written (LastError() says why).
    int Update(const std::string& table, const std::vector<SqlColumnValue>& Set,
               const std::optional<SqlColumnValue>& Where);

private:
    struct Statement {
        std::string Sql;
        sqlite3_stmt* Handle = nullptr;
    };
    // Identity of a file on disk: the device and the inode.
    struct FileIdentity {
        unsigned long long Device = 0;
        unsigned long long Inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    static std::optional<FileIdentity> IdentityOf(const std::string& path);
    // A mark of the key the key-material file holds now (0 when it holds none); the key itself
    // is not kept.
    static size_t CurrentKeyMark();
    bool OnCurrentFile(const std::string& path) const;
    int UseWriteAheadLog();
    sqlite3_stmt* PreparedFor(const std::string& sql);  // nullptr (recorded) when it does not compile
    void FinalizeStatements();

    std::vector<Statement> statements_;
    std::string path_;      // the database file the connection is on
    FileIdentity file_;     // and that file's identity when it was opened
    size_t keyMark_ = 0;    // the mark of the key it was opened with
};

}  // namespace quill
