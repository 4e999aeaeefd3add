/*
 * Checks how the player records travel between memory and the encrypted database. A test usually
 * boots a store, changes records through Value() or a list, saves, and then boots a second store
 * to see what a new start would load. RawDatabase goes round the store, to look at the stored form
 * of a value or to plant rows and tables that the store must cope with. A save can only write what
 * an earlier start has loaded, so booting comes before saving. The last test needs no database and
 * checks only the column declarations.
 */
#include "storage/PlayerDAO.h"

#include <gtest/gtest.h>

#include "storage/PlayerDataStore.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::RawDatabase;
using test::StorageTest;

using PlayerDAOTest = StorageTest;
using test::BootPlayerData;

TEST_F(PlayerDAOTest, FirstStartHoldsRowOneWithTheDefaults) {
    PlayerDataStore store = BootPlayerData();
    // Both records are optional and are dereferenced below, so the test has to stop here if either
    // was not loaded.
    ASSERT_TRUE(store.PlayerEntity && store.PlayerAnalyticsEntity);
    const PlayerEntity& player = store.PlayerEntity->Peek();
    EXPECT_EQ(player.Id, 1);
    EXPECT_EQ(player.CurrentStageNum, 1);
    EXPECT_EQ(player.PlayerSkinId, 1);
    EXPECT_EQ(player.PlayerItemId, 1);
    EXPECT_FLOAT_EQ(player.SeVolume, 1.0f);
    EXPECT_FLOAT_EQ(player.BgmVolume, 1.0f);
    EXPECT_TRUE(player.EnableVibe);
    EXPECT_TRUE(player.IsShareMyData);
    EXPECT_TRUE(player.IsTutorial);
    EXPECT_TRUE(player.IsFirstReview);
    EXPECT_TRUE(player.EnableBgMovie);
    EXPECT_FALSE(player.EnableReview);
    EXPECT_EQ(player.PlayerName, "Player");
    EXPECT_EQ(player.MasterEnv, "prd");
    EXPECT_EQ(player.AppVersion, "0.0.0");
    EXPECT_EQ(player.OldAppVersion, "0.0.0");
    EXPECT_EQ(player.CurrentResourceVersion, "0");
    EXPECT_EQ(player.Coin, 0);
    EXPECT_EQ(player.GameStartedAt, 0);
    // The lambda is called on the spot and builds the expected row: defaults everywhere except id
    // 1. Comparing whole records covers every field that the comparison looks at.
    EXPECT_EQ(store.PlayerAnalyticsEntity->Peek(), PlayerAnalyticsEntity{[] {
                  PlayerAnalyticsEntity row;
                  row.Id = 1;
                  return row;
              }()});

    ASSERT_TRUE(store.PlayerSkinList && store.PlayerGimmickList);
    ASSERT_EQ(store.PlayerSkinList->Count(), 1u);
    EXPECT_EQ(store.PlayerSkinList->ReusableCache()[0].Id, 1);
    EXPECT_EQ(store.PlayerSkinList->ReusableCache()[0].SkinId, 0);
    ASSERT_EQ(store.PlayerGimmickList->Count(), 1u);
    EXPECT_EQ(store.PlayerGimmickList->ReusableCache()[0].GimmickId, 0);

    // A second start finds the same single rows.
    PlayerDataStore again = BootPlayerData();
    // Starting again must not insert the first records a second time, or every start would
    // lengthen the lists.
    EXPECT_EQ(again.PlayerSkinList->Count(), 1u);
    EXPECT_EQ(RawDatabase().Text("SELECT count(*) FROM player_info"), "1");
}

TEST_F(PlayerDAOTest, AnOlderPlayerTableGainsTheMissingColumnsWithTheirDefaults) {
    // The layout of an older version: the first twelve columns, up to the coins.
    ASSERT_TRUE(RawDatabase().Exec(
        "CREATE TABLE player_info (id INTEGER PRIMARY KEY NOT NULL,"
        " app_version TEXT NOT NULL DEFAULT '0.0.0', old_app_version TEXT NOT NULL DEFAULT '0.0.0',"
        " game_version INTEGER NOT NULL DEFAULT 0, current_resource_version TEXT NOT NULL DEFAULT 0,"
        " se_volume REAL NOT NULL DEFAULT 1, bgm_volume REAL NOT NULL DEFAULT 1,"
        " enable_review INTEGER NOT NULL DEFAULT 0, enable_noti INTEGER NOT NULL DEFAULT 0,"
        " enable_vibe INTEGER NOT NULL DEFAULT 1, key INTEGER NOT NULL DEFAULT 0,"
        " coin INTEGER NOT NULL DEFAULT 0);"
        "INSERT INTO player_info (id, game_version, se_volume, enable_vibe, key, coin)"
        " VALUES (1, 7, 0.5, 'False', 3, 1234);"));

    // This start has to add the missing columns before it loads the row, because the record needs
    // a value for each of its columns.
    PlayerDataStore store = BootPlayerData();
    EXPECT_EQ(RawDatabase().ColumnNames("player_info").size(), ColumnCount<PlayerEntity>);
    const PlayerEntity& player = store.PlayerEntity->Peek();
    EXPECT_EQ(player.GameVersion, 7);
    EXPECT_FLOAT_EQ(player.SeVolume, 0.5f);
    // The old row holds the text 'False' in an integer column. SQLite keeps it as text, and
    // loading still reads it as false instead of falling back to the default 1.
    EXPECT_FALSE(player.EnableVibe);
    EXPECT_EQ(player.Key, 3);
    EXPECT_EQ(player.Coin, 1234);
    // From here on the columns did not exist in the old table, so these values come from the
    // defaults given to the added columns.
    EXPECT_EQ(player.PlayerName, "Player");
    EXPECT_EQ(player.MasterEnv, "prd");
    EXPECT_EQ(player.CurrentStageNum, 1);
    EXPECT_EQ(player.PlayerSkinId, 1);
    EXPECT_TRUE(player.IsShareMyData);
    EXPECT_TRUE(player.IsTutorial);
    EXPECT_EQ(player.LaseSendTenjinClearOrderId, 0);

    // The migrated row saves and loads like a new one.
    store.PlayerEntity->Value().PowerEnhanceLevel = 4;
    ASSERT_EQ(store.SavePlayerEntity(), 0) << store.LastError();
    EXPECT_EQ(BootPlayerData().PlayerEntity->Peek().PowerEnhanceLevel, 4);
}

TEST_F(PlayerDAOTest, PlayerNamesComeBackExactlyAsSaved) {
    // The names contain quotes, semicolons, whole statements, a tab, a line break, multi-byte
    // characters and nothing at all. Pasted into the SQL text unescaped, several of them would end
    // the string early or change the statement.
    const std::string names[] = {
        "O'Brien",
        "Robert'); DROP TABLE player_info; --",
        "a;b;\"c\";'';",
        "SELECT * FROM player_info WHERE 1=1",
        "' OR '1'='1",
        "プレイヤー\t名前\n二行目",
        "",
    };
    for (const std::string& name : names) {
        PlayerDataStore store = BootPlayerData();
        store.PlayerEntity->Value().PlayerName = name;
        store.PlayerEntity->Value().Coin = 77;
        ASSERT_EQ(store.SavePlayerEntity(), 0) << store.LastError();
        // The record is copied, because the store it comes from is a temporary that is gone at the
        // end of this line. A reference from Peek() would dangle.
        const PlayerEntity loaded = BootPlayerData().PlayerEntity->Peek();
        EXPECT_EQ(loaded.PlayerName, name);
        EXPECT_EQ(loaded.Coin, 77) << name;
    }
    RawDatabase db;
    // The table is still there, with its one row and all its columns, so no name was run as SQL.
    EXPECT_EQ(db.Text("SELECT count(*) FROM player_info"), "1");
    EXPECT_EQ(db.ColumnNames("player_info").size(), ColumnCount<PlayerEntity>);
}

// Time stamps are 64-bit: a value past 2^31 (and the extremes) reads back as written, not
// truncated to 32 bits.
TEST_F(PlayerDAOTest, SixtyFourBitTimeStampsComeBackWhole) {
    // Cut to 32 bits, 3000000000 would come back as 3000000000 - 4294967296 = -1294967296. The two
    // extremes check that no step on the way narrows the value or goes through a double.
    for (const int64_t at : {int64_t{3000000000}, int64_t{-3000000000}, INT64_MAX, INT64_MIN, int64_t{0}}) {
        PlayerDataStore store = BootPlayerData();
        store.PlayerEntity->Value().LastFullScreenAdWatchedAt = at;
        // Half the value goes into a second column, so mixing up the two columns would show for
        // every value except 0.
        store.PlayerEntity->Value().GameStartedAt = at / 2;
        ASSERT_EQ(store.SavePlayerEntity(), 0) << store.LastError();
        const PlayerEntity loaded = BootPlayerData().PlayerEntity->Peek();
        EXPECT_EQ(loaded.LastFullScreenAdWatchedAt, at);
        EXPECT_EQ(loaded.GameStartedAt, at / 2);
    }
}

TEST_F(PlayerDAOTest, BoolsAreStoredAsTextByRowSavesAndReadInEitherForm) {
    PlayerDataStore store = BootPlayerData();
    store.PlayerEntity->Value().EnableReview = true;
    store.PlayerEntity->Value().EnableVibe = false;
    store.PlayerEntity->Value().SeVolume = 0.25f;
    ASSERT_EQ(store.SavePlayerEntity(), 0);
    RawDatabase db;
    // The text True cannot be turned into a number, so SQLite stores it as text although the
    // column is an integer one. typeof shows the stored form beside the value.
    EXPECT_EQ(db.Text("SELECT enable_review || ',' || typeof(enable_review) FROM player_info"),
              "True,text");
    // 0.25 is exact in binary, so neither the float nor its text form adds digits that would upset
    // the comparison.
    EXPECT_EQ(db.Text("SELECT se_volume || ',' || typeof(se_volume) FROM player_info"), "0.25,real");
    EXPECT_EQ(db.Text("SELECT coin || ',' || typeof(coin) FROM player_info"), "0,integer");
    PlayerEntity loaded = BootPlayerData().PlayerEntity->Peek();
    EXPECT_TRUE(loaded.EnableReview);
    EXPECT_FALSE(loaded.EnableVibe);
    EXPECT_FLOAT_EQ(loaded.SeVolume, 0.25f);

    struct Case {
        std::string stored;  // SQL literal
        bool read;
    };
    // Numbers count as true unless they are 0, so 5 is true. The words are matched without regard
    // to upper or lower case.
    const Case cases[] = {{"1", true}, {"0", false}, {"'True'", true}, {"'false'", false},
                          {"'TRUE'", true}, {"5", true}};
    for (const Case& c : cases) {
        // The literal goes into the statement as written, so its quotes decide whether a number or
        // a text is stored.
        ASSERT_TRUE(db.Exec("UPDATE player_info SET enable_noti = " + c.stored));
        EXPECT_EQ(BootPlayerData().PlayerEntity->Peek().EnableNoti, c.read) << c.stored;
    }
}

TEST_F(PlayerDAOTest, ARowThatDoesNotConvertIsNotLoaded) {
    BootPlayerData();
    // Each statement plants one value that has no exact counterpart: a word that is neither true
    // nor false, a text for a number, and a fraction for an integer. SQLite stores 1.5 unchanged
    // in an integer column, because converting it would lose the fraction.
    const std::string bad[] = {"UPDATE player_info SET enable_noti = 'yes'",
                               "UPDATE player_info SET coin = 'many'",
                               "UPDATE player_info SET coin = 1.5"};
    for (const std::string& sql : bad) {
        RawDatabase db;
        // Undoes the bad value of the pass before, so that each failure comes from one column
        // only.
        ASSERT_TRUE(db.Exec("UPDATE player_info SET enable_noti = 0, coin = 0"));
        ASSERT_TRUE(db.Exec(sql));
        // The store is initialised by hand because the return code of the failed load is what is
        // being checked.
        PlayerDataStore store;
        EXPECT_EQ(store.InitPlayerDAO(), 1) << sql;
        EXPECT_FALSE(store.PlayerEntity.has_value()) << sql;
        EXPECT_NE(store.LastError().find("does not convert"), std::string::npos);
        // Nothing is written over a row that could not be read.
        EXPECT_EQ(store.SavePlayerData(), 1);
    }
}

TEST_F(PlayerDAOTest, OnlyRowOneIsEverWritten) {
    PlayerDataStore store = BootPlayerData();
    PlayerEntity other = store.PlayerEntity->Peek();
    other.Coin = 500;
    // Any id other than 1 is refused with 1 and adds no row, even though the record itself still
    // carries id 1.
    EXPECT_EQ(store.PlayerDAO.UpdateDataByEntity(2, other), 1);
    EXPECT_EQ(store.PlayerDAO.UpdateDataByEntity(0, other), 1);
    EXPECT_EQ(RawDatabase().Text("SELECT group_concat(id || ':' || coin) FROM player_info"), "1:0");
}

TEST_F(PlayerDAOTest, SavingTheSkinListAddsNewRowsAndKeepsTheOthers) {
    PlayerDataStore store = BootPlayerData();
    // This has to be a reference. A copy would take the new record while the list inside the
    // store, the one that is saved, stayed as it was.
    auto& skins = *store.PlayerSkinList;
    PlayerSkinEntity second;
    // The id is the key of the row, so it is set before Add. The list holds id 1, which makes this
    // one 2.
    second.Id = skins.CreateIndex();
    second.SkinId = 20;
    skins.Add(second);
    ASSERT_EQ(store.SavePlayerSkinData(), 0);

    PlayerDataStore next = BootPlayerData();
    PlayerSkinEntity third;
    third.Id = next.PlayerSkinList->CreateIndex();
    third.SkinId = 30;
    // The index is worked out from the rows loaded by this new start: the highest is 2, so the
    // next is 3.
    EXPECT_EQ(third.Id, 3);
    next.PlayerSkinList->Add(third);
    ASSERT_EQ(next.SavePlayerSkinData(), 0);
    EXPECT_EQ(RawDatabase().Text("SELECT group_concat(id || ':' || skin_id) FROM player_skin"),
              "1:0,2:20,3:30");

    // A record taken out of the list leaves its row in the table.
    PlayerDataStore last = BootPlayerData();
    // Index 1 is the record with id 2. Saving writes the records still in the list and deletes no
    // rows, so the table keeps all three.
    last.PlayerSkinList->RemoveAt(1);
    ASSERT_EQ(last.SavePlayerSkinData(), 0);
    EXPECT_EQ(RawDatabase().Text("SELECT count(*) FROM player_skin"), "3");
}

TEST_F(PlayerDAOTest, AFailedSaveKeepsTheTableAndTheNewValuesForTheNextSave) {
    PlayerDataStore store = BootPlayerData();
    store.PlayerEntity->Value().Coin = 900;
    PlayerSkinEntity skin;
    skin.Id = store.PlayerSkinList->CreateIndex();
    skin.SkinId = 5;
    store.PlayerSkinList->Add(skin);

    // The database is unreadable for a moment (here: the key file was replaced).
    test::WriteKeyMaterial(folder_, "x'FF00000000000000000000000000000000000000000000000000000000000000'");
    EXPECT_EQ(store.SavePlayerData(), 1);
    EXPECT_FALSE(store.LastError().empty());
    // A failed save must leave the mark set. Were it cleared, the next SavePlayerData would skip
    // the skin list and the new skin would be lost.
    EXPECT_TRUE(store.PlayerSkinList->AccessedAfterSave());

    test::WriteKeyMaterial(folder_, test::kTestKey);
    // A separate start still reads 0 coins, so the failed save left nothing in the file and the
    // 900 exists only in the first store.
    EXPECT_EQ(BootPlayerData().PlayerEntity->Peek().Coin, 0);
    // Nothing is set again before this call: the store kept its values through the failure and
    // writes them now.
    ASSERT_EQ(store.SavePlayerData(), 0);
    PlayerDataStore reloaded = BootPlayerData();
    EXPECT_EQ(reloaded.PlayerEntity->Peek().Coin, 900);
    // One skin from the first start and the one added above.
    EXPECT_EQ(reloaded.PlayerSkinList->Count(), 2u);
}

// No fixture is used because the dao only fills its column lists here and no database is opened.
TEST(PlayerDAOColumns, DeclaredAttributesAndInsertListsFollowTheColumnTypes) {
    PlayerDAO dao;
    dao.InitPlayerColumn();
    // The checks below index into the lists up to position 19, so a wrong size has to end the
    // test.
    ASSERT_EQ(dao.ColumnNameList.size(), 37u);
    EXPECT_EQ(dao.ColumnNameList.front(), "id");
    EXPECT_EQ(dao.ColumnNameList.back(), "last_send_tenjin_clear_order_id");
    EXPECT_EQ(dao.ColumnAttributeList[0], "INTEGER PRIMARY KEY NOT NULL");
    // The default is part of the declaration as SQL text. 0.0.0 is not a valid bare literal and
    // needs its quotes, while SQLite accepts a bare word such as Player, further down, as a
    // string.
    EXPECT_EQ(dao.ColumnAttributeList[1], "TEXT NOT NULL DEFAULT '0.0.0'");
    EXPECT_EQ(dao.ColumnAttributeList[4], "TEXT NOT NULL DEFAULT 0");
    EXPECT_EQ(dao.ColumnAttributeList[5], "REAL NOT NULL DEFAULT 1");
    EXPECT_EQ(dao.ColumnAttributeList[19], "TEXT NOT NULL DEFAULT Player");
    // Derives the insert lists from the declared ones. The names stay the same, id included, and
    // the DEFAULT part is dropped: REAL NOT NULL DEFAULT 1 becomes REAL NOT NULL.
    dao.CreateInsertList();
    EXPECT_EQ(dao.InsertColumnNameList, dao.ColumnNameList);
    EXPECT_EQ(dao.InsertColumnAttributeList[1], "TEXT NOT NULL");
    EXPECT_EQ(dao.InsertColumnAttributeList[5], "REAL NOT NULL");
    EXPECT_EQ(dao.InsertColumnAttributeList[9], "INTEGER NOT NULL");

    dao.InitSkinColumn();  // re-declaring replaces, never appends twice
    EXPECT_EQ(dao.ColumnNameList, (AbstructDAO::StringList{"id", "skin_id"}));
    EXPECT_EQ(dao.ColumnAttributeList[1], "INTEGER NOT NULL DEFAULT 0");
    // A single column is appended to the lists, unlike the Init calls, which start them anew. For
    // a primary key the given default 9 is ignored.
    dao.SetColumnInfo("x", PlayerDAO::EAttributeType::PrimaryKey, "9");
    EXPECT_EQ(dao.ColumnAttributeList.back(), "INTEGER PRIMARY KEY NOT NULL");
}

}  // namespace
}  // namespace quill
