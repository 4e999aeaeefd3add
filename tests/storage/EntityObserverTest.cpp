// The holders of the player records: what marks them as touched, the save gate of the lists,
// logical deletion and the index of new records.

#include "storage/EntityCollectionObserver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "storage/EntityObserver.h"
#include "storage/PlayerDataStore.h"
#include "storage/StorageLog.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::RawDatabase;
using test::StorageTest;

PlayerSkinEntity Skin(int id, int skinId) {
    PlayerSkinEntity skin;
    skin.Id = id;
    skin.SkinId = skinId;
    return skin;
}

// SetCache fills the list without marking it. The table of cases below starts from such a list, so
// a filler that marked it would break every case that expects no mark.
EntityCollectionObserver<PlayerSkinEntity> Skins(std::initializer_list<PlayerSkinEntity> list) {
    EntityCollectionObserver<PlayerSkinEntity> observer;
    observer.SetCache(list);
    return observer;
}

TEST(EntityObserver, ReadingOrReplacingTheRecordMarksIt) {
    EntityObserver<PlayerEntity> player;
    // A holder starts unmarked. Peek has to keep it so, because the tests read through Peek when
    // they must not cause a write.
    EXPECT_FALSE(player.AccessedAfterSave());
    (void)player.Peek();
    EXPECT_FALSE(player.AccessedAfterSave());
    // The mark comes from calling Value(), which hands out a reference that can be written
    // through. The holder cannot see the assignment itself.
    player.Value().Coin = 3;
    EXPECT_TRUE(player.AccessedAfterSave());
    // Without this reset the mark left by Value() would still be set, and the check after SetValue
    // would pass even if SetValue marked nothing.
    player.ResetAccess();
    player.SetValue(PlayerEntity{});
    EXPECT_TRUE(player.AccessedAfterSave());
    EXPECT_EQ(player.Peek().Coin, 0);
}

TEST(EntityCollectionObserver, LookingDoesNotMarkButEveryOtherUseDoes) {
    struct Case {
        const char* name;
        bool marks;
        std::function<void(EntityCollectionObserver<PlayerSkinEntity>&)> use;
    };
    // The bool is the expected mark. The rule is about the call, not its effect: the GetElement
    // case matches no record and changes nothing, yet it marks the list.
    const Case cases[] = {
        {"Count", false, [](auto& list) { (void)list.Count(); }},
        {"Contains", false, [](auto& list) { (void)list.Contains(Skin(1, 10)); }},
        {"IndexOf", false, [](auto& list) { (void)list.IndexOf(Skin(2, 20)); }},
        {"CopyTo", false, [](auto& list) {
             // Two slots, one for each record in the list, because CopyTo starts writing at
             // position 0.
             PlayerSkinEntity copy[2];
             list.CopyTo(copy, 0);
         }},
        {"CreateIndex", false, [](auto& list) { (void)list.CreateIndex(); }},
        {"Value", true, [](auto& list) { (void)list.Value(); }},
        {"indexer", true, [](auto& list) { (void)list[0]; }},
        {"enumeration", true, [](auto& list) {
             // Even a loop over const references marks the list, since it is starting the
             // enumeration that counts and not a change to a record.
             for (const PlayerSkinEntity& skin : list) (void)skin;
         }},
        {"Add", true, [](auto& list) { list.Add(Skin(3, 30)); }},
        {"RemoveAt", true, [](auto& list) { list.RemoveAt(0); }},
        {"GetElement", true, [](auto& list) { (void)list.GetElement([](const auto&) { return false; }); }},
    };
    for (const Case& c : cases) {
        // Each case needs a list of its own, because a mark stays until it is reset and would leak
        // into the next case. With two records in it, index 0 is valid for the indexer and for
        // RemoveAt.
        auto list = Skins({Skin(1, 10), Skin(2, 20)});
        c.use(list);
        EXPECT_EQ(list.AccessedAfterSave(), c.marks) << c.name;
    }
}

TEST(EntityCollectionObserver, DeletedRecordsLeaveTheListButStayInWhatIsSaved) {
    auto list = Skins({Skin(1, 10), Skin(2, 20), Skin(3, 30)});
    // Delete moves the match out of the live records and flags it. AllCache then gives the live
    // records first and the deleted ones after them: ids 1, 3, 2.
    list.Delete([](const PlayerSkinEntity& skin) { return skin.SkinId == 20; });
    EXPECT_EQ(list.Count(), 2u);
    // This must stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(list.AllCache().size(), 3u);
    EXPECT_EQ(list.AllCache().back().Id, 2);
    EXPECT_TRUE(list.AllCache().back().LogicallyDeleted());

    // The live records are now ids 1 and 3, so this takes id 1 and leaves id 3 at index 0. Deleted
    // records are kept in the order of their deletion: 2, then 1.
    list.DeleteFirstElement();
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.ReusableCache()[0].Id, 3);
    EXPECT_EQ(list.DeletedCache().size(), 2u);
    EXPECT_EQ(list.DeletedCache()[1].Id, 1);
}

TEST(EntityCollectionObserver, ReplaceOfAMissingElementChangesNothingAndSaysSo) {
    std::vector<std::string> logged;
    // The handler is shared by the whole program and holds a reference to the local vector, so it
    // has to be taken out again before this test returns.
    SetStorageErrorLog([&](const std::string& text) { logged.push_back(text); });
    auto list = Skins({Skin(1, 10), Skin(2, 20)});
    EXPECT_FALSE(list.Replace([](const PlayerSkinEntity& skin) { return skin.SkinId == 99; }, Skin(9, 90)));
    // The replacement Skin(9, 90) must not be appended when nothing matches: both old records
    // stay, in their old order.
    EXPECT_EQ(list.ReusableCache(), (std::vector<PlayerSkinEntity>{Skin(1, 10), Skin(2, 20)}));
    EXPECT_EQ(logged, (std::vector<std::string>{"指定した要素はありませんPlayerSkinEntity"}));

    // A match is replaced at its own position, so index 1 now holds skin 21. The log still has its
    // one line from the failed call.
    EXPECT_TRUE(list.Replace([](const PlayerSkinEntity& skin) { return skin.SkinId == 20; }, Skin(2, 21)));
    EXPECT_EQ(list.ReusableCache()[1].SkinId, 21);
    EXPECT_EQ(logged.size(), 1u);
    SetStorageErrorLog({});
}

class CollectionLoadTest : public StorageTest {
protected:
    // Gives the rows as id:skin_id joined by commas, such as 1:0,2:20. Over an empty table
    // group_concat yields SQL NULL, which the tests below see as the text NULL; the question mark
    // stands for a query that gave no text at all.
    std::string StoredSkins() {
        return RawDatabase().Text("SELECT group_concat(id || ':' || skin_id) FROM player_skin").value_or("?");
    }
};

TEST_F(CollectionLoadTest, TheHighestLoadedIdGivesTheNextIndex) {
    // The first start creates the tables and the skin row with id 1. The rows inserted next are
    // seen only by the second start.
    test::BootPlayerData();
    ASSERT_TRUE(RawDatabase().Exec("INSERT INTO player_skin VALUES (2, 20), (5, 50);"));
    PlayerDataStore store = test::BootPlayerData();
    ASSERT_TRUE(store.PlayerSkinList);
    EXPECT_EQ(store.PlayerSkinList->CurrentMaxIndex(), 5);
    // The next index is the highest id plus one, 5 + 1 = 6. Counting the three records instead
    // would give 4, and later 5, which is taken.
    EXPECT_EQ(store.PlayerSkinList->CreateIndex(), 6);
    EXPECT_EQ(store.PlayerSkinList->Count(), 3u);
    EXPECT_FALSE(store.PlayerSkinList->AccessedAfterSave());
}

// A row that does not convert is skipped, never overwritten: the rows after it stay owned, and
// a new record takes an id above every id in the table, whichever rows converted.
TEST_F(CollectionLoadTest, ARowThatDoesNotConvertIsSkippedAndNoStoredIdIsReused) {
    struct Case {
        const char* table;
        const char* column;
    };
    for (const Case& c : {Case{"player_skin", "skin_id"}, Case{"player_gimmick", "gimmick_id"}}) {
        SCOPED_TRACE(c.table);
        test::BootPlayerData();
        // The start above has already made a row with id 1, which would collide with the first row
        // inserted below.
        ASSERT_TRUE(RawDatabase().Exec(std::string("DELETE FROM ") + c.table + ";"));
        // SQLite keeps the text 'bad' as text even in an integer column, so the row is stored and
        // only fails when it is read into a record.
        ASSERT_TRUE(RawDatabase().Exec(std::string("INSERT INTO ") + c.table +
                                       " VALUES (1, 0), (2, 'bad'), (3, 7), (4, 8);"));
        std::vector<std::string> logged;
        SetStorageErrorLog([&](const std::string& text) { logged.push_back(text); });
        PlayerDataStore store = test::BootPlayerData();
        // Loading is over, so the handler goes before the vector it refers to ends with this pass
        // of the loop.
        SetStorageErrorLog({});
        // One line for this table's bad row (the other table may still hold its own).
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [&](const std::string& line) { return line.find(c.table) != std::string::npos; }),
                  1);
        if (std::string(c.table) == "player_skin") {
            EXPECT_EQ(store.PlayerSkinList->Count(), 3u);
            EXPECT_EQ(store.PlayerSkinList->CreateIndex(), 5);
            // CreateIndex only computes the next id and reserves nothing: asked twice, it gives 5
            // both times. The id is taken once a record carrying it is added.
            store.PlayerSkinList->Add(Skin(store.PlayerSkinList->CreateIndex(), 101));
            ASSERT_EQ(store.SavePlayerSkinData(), 0) << store.LastError();
        } else {
            EXPECT_EQ(store.PlayerGimmickList->Count(), 3u);
            EXPECT_EQ(store.PlayerGimmickList->CreateIndex(), 5);
            PlayerGimmickEntity gimmick;
            gimmick.Id = store.PlayerGimmickList->CreateIndex();
            gimmick.GimmickId = 101;
            store.PlayerGimmickList->Add(gimmick);
            ASSERT_EQ(store.SavePlayerGimmickData(), 0) << store.LastError();
        }
        // The save writes the records it holds and leaves other rows alone, so row 2 keeps its
        // unreadable value beside the new row 5.
        EXPECT_EQ(RawDatabase().Text(std::string("SELECT group_concat(id || ':' || ") + c.column + ") FROM " +
                                     c.table),
                  "1:0,2:bad,3:7,4:8,5:101");
    }
}

TEST_F(CollectionLoadTest, ListSavesWriteOnlyWhenTheListWasTouched) {
    PlayerDataStore store = test::BootPlayerData();
    // Untouched since loading: the save writes nothing, so a row removed behind its back stays gone.
    ASSERT_TRUE(RawDatabase().Exec("DELETE FROM player_skin;"));
    // A skipped save also returns 0, so the return value does not tell whether anything was
    // written. The table has to be asked.
    EXPECT_EQ(store.SavePlayerSkinData(), 0);
    EXPECT_EQ(StoredSkins(), "NULL");  // no rows
    EXPECT_EQ(store.PlayerSkinList->Count(), 1u);  // looking is not touching
    EXPECT_EQ(store.SavePlayerSkinData(), 0);
    EXPECT_EQ(StoredSkins(), "NULL");  // no rows

    // Enumerating touches: the next save writes the whole list, and only the next one.
    for (const PlayerSkinEntity& skin : *store.PlayerSkinList) (void)skin;
    EXPECT_EQ(store.SavePlayerSkinData(), 0);
    EXPECT_EQ(StoredSkins(), "1:0");
    ASSERT_TRUE(RawDatabase().Exec("DELETE FROM player_skin;"));
    // The successful save above cleared the mark, so this one is skipped and the emptied table
    // stays empty.
    EXPECT_EQ(store.SavePlayerSkinData(), 0);
    EXPECT_EQ(StoredSkins(), "NULL");  // no rows

    // The gimmick list has its own mark, and SavePlayerData leaves it out.
    store.PlayerGimmickList->Value()[0].GimmickId = 7;
    EXPECT_EQ(store.SavePlayerData(), 0);
    EXPECT_EQ(RawDatabase().Text("SELECT gimmick_id FROM player_gimmick"), "0");
    // SavePlayerData did not clear the gimmick mark either, so the 7 is still waiting and is
    // written here.
    EXPECT_EQ(store.SavePlayerGimmickData(), 0);
    EXPECT_EQ(RawDatabase().Text("SELECT gimmick_id FROM player_gimmick"), "7");
}

TEST_F(CollectionLoadTest, ADeletedRecordIsWrittenBackAndLiveAfterTheNextStart) {
    PlayerDataStore store = test::BootPlayerData();
    store.PlayerSkinList->Add(Skin(store.PlayerSkinList->CreateIndex(), 20));
    // Skin 0 is the record the first start created, with id 1. Deleting it flags it in memory, but
    // the save still writes its row.
    store.PlayerSkinList->Delete([](const PlayerSkinEntity& skin) { return skin.SkinId == 0; });
    ASSERT_EQ(store.SavePlayerSkinData(), 0);
    EXPECT_EQ(StoredSkins(), "1:0,2:20");
    // The flag is not carried by the table, so a new start loads both rows as live records.
    EXPECT_EQ(test::BootPlayerData().PlayerSkinList->Count(), 2u);
}

}  // namespace
}  // namespace quill
