#pragma once
// A fresh data folder with a key-material file for each test, and a direct line to the
// database file for setting up old layouts and checking what was really stored.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/AppFolders.h"
#include "storage/AbstructDAO.h"
#include "storage/PlayerDataStore.h"
#include "storage/SaveFileUtility.h"
#include "storage/Sqlite.h"

namespace quill::test {

inline const std::string kTestKey =
    "x'2B7E151628AED2A6ABF7158809CF4F3C762E7160F38B4DA56A784D9045190CFE'";

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The key-material file with the given database key (and a fixed server-time key and IV).
inline void WriteKeyMaterial(const std::filesystem::path& folder, const std::string& dbKey) {
    WriteFile(folder / SaveFileUtility::KeyMaterialFileName,
              "{\"DBKey\": \"" + dbKey +
                  "\", \"ServerTimeKey\": \"000102030405060708090a0b0c0d0e0f101112131415161718191a1b"
                  "1c1d1e1f\", \"ServerTimeIV\": \"f0e0d0c0b0a090807060504030201000\"}");
}

// Opens the database file directly with a key, for test set-up and inspection.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& key = kTestKey) {
        sqlite3_open(AbstructDAO::Define::DatabasePath().c_str(), &db_);
        sqlite3_key(db_, key.data(), static_cast<int>(key.size()));
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row as text ("NULL" for NULL); nothing on error or no row.
    std::optional<std::string> Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return {};
        std::optional<std::string> result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)))
                          : std::string("NULL");
        }
        sqlite3_finalize(statement);
        return result;
    }

    // The column names of a table, in order.
    std::vector<std::string> ColumnNames(const std::string& table) {
        std::vector<std::string> names;
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "PRAGMA table_info(" + table + ");";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return names;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        sqlite3_finalize(statement);
        return names;
    }

private:
    sqlite3* db_ = nullptr;
};

// A start of the game: open the player tables and load every record.
inline PlayerDataStore BootPlayerData() {
    PlayerDataStore store;
    EXPECT_EQ(store.InitPlayerDAO(), 0) << store.LastError();
    EXPECT_EQ(store.CachePlayerData(), 0) << store.LastError();
    return store;
}

// Each test gets its own data folder holding a key-material file.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quill-storage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        AppFolders::SetDataDir(folder_);
        WriteKeyMaterial(folder_, kTestKey);
    }
    void TearDown() override {
        AppFolders::SetDataDir({});
        AbstructDAO::Define::PersistentDataPath.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path DatabaseFile() const { return AbstructDAO::Define::DatabasePath(); }

    std::filesystem::path folder_;
};

}  // namespace quill::test
