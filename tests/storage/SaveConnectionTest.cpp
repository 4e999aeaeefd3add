// The connection the player store keeps for its saves: what it commits is what any other
// connection and a new start read, and it stays on the database file of the current data folder
// when that folder or that file changes under it.

#include "storage/SaveConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "storage/PlayerDataStore.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::BootPlayerData;
using test::RawDatabase;
using test::StorageTest;

using SaveConnectionTest = StorageTest;

int SaveCoins(PlayerDataStore& store, int32_t coins) {
    store.PlayerEntity->Value().Coin = coins;
    return store.SavePlayerEntity();
}

// The coins of row 1 as the file of the current data folder holds them.
std::optional<std::string> StoredCoins() {
    return RawDatabase().Text("SELECT coin FROM player_info WHERE id = 1");
}

TEST_F(SaveConnectionTest, ASaveIsReadByEveryOtherConnectionAndFoldedIntoTheFileAtTheEnd) {
    const std::filesystem::path log = DatabaseFile().string() + "-wal";
    {
        PlayerDataStore store = BootPlayerData();
        for (int32_t coins : {5, 6, 7}) ASSERT_EQ(SaveCoins(store, coins), 0) << store.LastError();
        store.PlayerAnalyticsEntity->Value().InGamePlayCount = 9;
        ASSERT_EQ(store.SavePlayerAnalytics(), 0) << store.LastError();

        // While the store is open: a new start, a plain connection and the table count agree.
        EXPECT_EQ(BootPlayerData().PlayerEntity->Peek().Coin, 7);
        EXPECT_EQ(StoredCoins(), "7");
        EXPECT_EQ(RawDatabase().Text("SELECT in_game_play_count FROM player_analytics WHERE id = 1"), "9");
        EXPECT_TRUE(std::filesystem::exists(log));
    }
    // The last connection closed: the log is folded back into the file and removed.
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile().string() + "-journal"));
    EXPECT_EQ(StoredCoins(), "7");
}

TEST_F(SaveConnectionTest, ASaveGoesToTheFileOfTheCurrentDataFolder) {
    // Another data folder with a database and a player row of its own.
    const std::filesystem::path other = folder_ / "other";
    std::filesystem::create_directory(other);
    test::WriteKeyMaterial(other, test::kTestKey);
    AppFolders::SetDataDir(other);
    BootPlayerData();
    AppFolders::SetDataDir(folder_);

    PlayerDataStore store = BootPlayerData();
    ASSERT_EQ(SaveCoins(store, 1), 0);

    // The data folder changed: the save opens the file of the new one.
    AppFolders::SetDataDir(other);
    EXPECT_EQ(SaveCoins(store, 2), 0) << store.LastError();
    EXPECT_EQ(StoredCoins(), "2");
    AppFolders::SetDataDir(folder_);
    EXPECT_EQ(StoredCoins(), "1");

    // The file was replaced by another (closed) one: the save writes into the new file, not
    // into the one it had open (whose log it folds back and removes as it lets go of it).
    ASSERT_EQ(SaveCoins(store, 3), 0);
    std::filesystem::rename(other / AbstructDAO::Define::DB_NAME, DatabaseFile());
    EXPECT_EQ(SaveCoins(store, 4), 0) << store.LastError();
    EXPECT_EQ(StoredCoins(), "4");
}

TEST_F(SaveConnectionTest, AFailedWriteClosesTheConnectionAndTheNextOneStartsAfresh) {
    PlayerDataStore store = BootPlayerData();
    ASSERT_EQ(SaveCoins(store, 4), 0);
    ASSERT_TRUE(RawDatabase().Exec("ALTER TABLE player_info RENAME TO player_info_away;"));
    EXPECT_EQ(SaveCoins(store, 5), 1);
    EXPECT_NE(store.LastError().find("player_info"), std::string::npos) << store.LastError();
    ASSERT_TRUE(RawDatabase().Exec("ALTER TABLE player_info_away RENAME TO player_info;"));
    EXPECT_EQ(SaveCoins(store, 6), 0) << store.LastError();
    EXPECT_EQ(StoredCoins(), "6");

    // A refused statement is refused before the file is touched, and the connection stays.
    SaveConnection saves;
    ASSERT_EQ(saves.Connect(), 0);
    EXPECT_EQ(saves.Update("player info", {{"coin", int64_t{1}}}, std::nullopt), 1);
    EXPECT_TRUE(saves.IsConnected());
    EXPECT_EQ(saves.Update("player_info", {{"coin", int64_t{8}}}, SqlColumnValue{"id", int64_t{1}}), 0);
    EXPECT_EQ(StoredCoins(), "8");
}

}  // namespace
}  // namespace quill
