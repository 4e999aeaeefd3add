// The saves of one user action held by a batch: nothing reaches the file until the outermost
// batch ends, then each held row is written once with its latest values.

#include "storage/PlayerSaveBatch.h"

#include <gtest/gtest.h>

#include "storage/PlayerDataStore.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::BootPlayerData;
using test::RawDatabase;
using PlayerSaveBatchTest = test::StorageTest;

std::optional<std::string> Stored(const std::string& sql) { return RawDatabase().Text(sql); }

TEST_F(PlayerSaveBatchTest, HeldRowsAreWrittenOnceWithTheirLatestValuesWhenTheOutermostBatchEnds) {
    PlayerDataStore store = BootPlayerData();
    {
        const PlayerSaveBatch outer(store);
        store.PlayerEntity->Value().Coin = 1;
        EXPECT_EQ(store.SavePlayerEntity(), 0);
        {
            const PlayerSaveBatch inner(store);
            store.PlayerEntity->Value().Coin = 2;
            EXPECT_EQ(store.SavePlayerEntity(), 0);
            store.PlayerAnalyticsEntity->Value().InGamePlayCount = 3;
            EXPECT_EQ(store.SavePlayerAnalytics(), 0);
        }
        EXPECT_TRUE(store.IsBatching());
        EXPECT_EQ(Stored("SELECT coin FROM player_info WHERE id = 1"), "0");
        EXPECT_EQ(Stored("SELECT in_game_play_count FROM player_analytics WHERE id = 1"), "0");
    }
    EXPECT_FALSE(store.IsBatching());
    EXPECT_EQ(Stored("SELECT coin FROM player_info WHERE id = 1"), "2");
    EXPECT_EQ(Stored("SELECT in_game_play_count FROM player_analytics WHERE id = 1"), "3");

    // A held write that fails when the batch ends says why, and the next save writes again.
    {
        const PlayerSaveBatch batch(store);
        store.PlayerEntity->Value().Coin = 4;
        store.SavePlayerEntity();
        ASSERT_TRUE(RawDatabase().Exec("ALTER TABLE player_info RENAME TO player_info_away;"));
    }
    EXPECT_NE(store.LastError().find("player_info"), std::string::npos) << store.LastError();
    ASSERT_TRUE(RawDatabase().Exec("ALTER TABLE player_info_away RENAME TO player_info;"));
    EXPECT_EQ(store.SavePlayerEntity(), 0) << store.LastError();
    EXPECT_EQ(Stored("SELECT coin FROM player_info WHERE id = 1"), "4");
}

}  // namespace
}  // namespace quill
