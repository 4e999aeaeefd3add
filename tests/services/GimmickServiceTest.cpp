/*
 * Exercises the unlock schedule of gimmicks: two slots on the player record, each naming a gimmick
 * and the season it is promised for. Tests adjust the master lists, boot with some gimmicks owned
 * and a current season, let InitNextGimmick fill the slots, and then unlock from either one. The
 * slots are read back as one value, so a wrong season shows up as readily as a wrong gimmick.
 * Further tests cover what is saved, version limits and the half-time pick.
 */
#include "services/GimmickService.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "services/StageService.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

using test::Gimmick;
using test::Season;

// The fields are in the order used by the braces in the tests: {12, 2, 13, 3} means 12 in season
// 2, then 13 in season 3. A pair of zeros is an empty slot.
struct Schedule {
    int32_t next, nextSeason, afterNext, afterNextSeason;
    bool operator==(const Schedule&) const = default;
};

// Lets a failed comparison print readable slots. It stands in the same namespace as Schedule so
// that the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Schedule& s) {
    return out << "{" << s.next << " in " << s.nextSeason << ", " << s.afterNext << " in " << s.afterNextSeason << "}";
}

// Season 1 introduces gimmick 11 (a default one), seasons 2, 3 and 4 gimmicks 12, 13 and 14.
class GimmickServiceTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Changes to these lists belong before BootOwning. List positions 0 to 3 hold gimmicks 11
        // to 14, which is how the tests below address them by index.
        data.model.ParkourGimmickList = {Gimmick(11, true), Gimmick(12), Gimmick(13), Gimmick(14)};
        data.model.ParkourSeasonList = {Season(1, 10, 11), Season(2, 10, 12), Season(3, 10, 13), Season(4, 10, 14)};
    }
    // Grants ownership through the service after the boot, in the order given, and then sets the
    // current season. The slots are not filled here, so a test calls InitNextGimmick itself.
    void BootOwning(std::vector<int32_t> owned, int32_t nowSeason) {
        Boot();
        for (int32_t id : owned) Gimmicks().CreatePlayerGimmick(id);
        Service::Stage().NowSeasonId = nowSeason;
    }
    GimmickService& Gimmicks() { return Service::Gimmick(); }
    // Takes a copy of the live record in memory, not of what has been saved.
    Schedule Now() {
        const PlayerEntity& p = Player();
        return {p.NextGimmickId, p.NextGimmickSeasonId, p.AfterNextGimmickId, p.AfterNextGimmickSeasonId};
    }
    std::vector<int32_t> Ids(const std::vector<const ParkourGimmickEntity*>& gimmicks) {
        std::vector<int32_t> ids;
        for (const ParkourGimmickEntity* g : gimmicks) ids.push_back(g->Id);
        return ids;
    }
};

// Unlocking moves the second slot forward and refills it: {12, 2, 13, 3} becomes {13, 3, 14, 4}.
// Each season is the one that introduces the gimmick, as all of them lie ahead of season 1.
TEST_F(GimmickServiceTest, TheWorkedExampleUnlocksTheNextAtTheEndOfTheSeason) {
    BootOwning({11}, 1);
    EXPECT_EQ(Ids(Gimmicks().GetSortedLockGimmickList()), (std::vector<int32_t>{12, 13, 14}));
    Gimmicks().InitNextGimmick();
    EXPECT_EQ(Now(), (Schedule{12, 2, 13, 3}));
    Gimmicks().UnlockNextGimmick();
    EXPECT_TRUE(Gimmicks().IsPlayerUnlock(12));
    EXPECT_EQ(Now(), (Schedule{13, 3, 14, 4}));
}

// Taking 13 early leaves the first slot alone. The refill passes over 12, which is still waiting
// in that slot, and over 13, now owned, and so lands on 14.
TEST_F(GimmickServiceTest, TheWorkedExampleWithTheVideoOnTheAfterNextPanel) {
    BootOwning({11}, 1);
    Gimmicks().InitNextGimmick();
    Gimmicks().UnlockAfterNextGimmick();
    EXPECT_TRUE(Gimmicks().IsPlayerUnlock(13));
    EXPECT_FALSE(Gimmicks().IsPlayerUnlock(12));
    EXPECT_EQ(Now(), (Schedule{12, 2, 14, 4}));
}

// Seasons 2 and 3 are already past in season 4, so 12 is promised for 4 + 1 = 5 and 13 for 5 + 1 =
// 6. Later refills keep counting from the slot they replace, which keeps the promises in rising
// order.
TEST_F(GimmickServiceTest, ASeasonAlreadyReachedIsPromisedForALaterOne) {
    BootOwning({11}, 4);
    Gimmicks().InitNextGimmick();
    EXPECT_EQ(Now(), (Schedule{12, 5, 13, 6}));
    Gimmicks().UnlockAfterNextGimmick();  // 14's season 4 is not ahead: the old slot + 1
    EXPECT_EQ(Now(), (Schedule{12, 5, 14, 7}));
    Gimmicks().UnlockNextGimmick();       // no candidate is left
    EXPECT_EQ(Now(), (Schedule{14, 7, 0, 0}));
}

TEST_F(GimmickServiceTest, WithTheNewHomeScreenEveryGimmickIsPromisedForItsOwnSeason) {
    // Season 0 lies below all the listed seasons, so no promise has to be moved to a later one.
    BootOwning({11}, 0);
    Gimmicks().InitNextGimmick();
    EXPECT_EQ(Now(), (Schedule{12, 2, 13, 3}));
    Gimmicks().UnlockNextGimmick();
    EXPECT_EQ(Now(), (Schedule{13, 3, 14, 4}));
}

TEST_F(GimmickServiceTest, RunningOutOfGimmicksEmptiesTheSlotsAndTheyStayEmpty) {
    BootOwning({11, 12, 13}, 1);
    Gimmicks().InitNextGimmick();
    EXPECT_EQ(Now(), (Schedule{14, 4, 0, 0}));
    Gimmicks().UnlockNextGimmick();
    EXPECT_EQ(Now(), (Schedule{0, 0, 0, 0}));
    // The count is taken once everything is owned, so that the calls on empty slots can be shown
    // to add no row.
    const int32_t owned = Gimmicks().GetPlayerGimmickListCount();
    Gimmicks().UnlockNextGimmick();  // an empty slot names no gimmick: nothing is added
    Gimmicks().UnlockAfterNextGimmick();
    EXPECT_EQ(Now(), (Schedule{0, 0, 0, 0}));
    EXPECT_EQ(Gimmicks().GetPlayerGimmickListCount(), owned);
    Gimmicks().InitNextGimmick();
    EXPECT_EQ(Now(), (Schedule{0, 0, 0, 0}));
}

// Gimmick 12 asks for a newer app and 15 has no season to be introduced in. Neither may take a
// slot, and 13 and 14 move up with their own seasons.
TEST_F(GimmickServiceTest, AGimmickForANewerAppIsSkippedWithoutBlockingLaterOnes) {
    data.model.ParkourGimmickList[1].VersionAndroid = "99.0.0";  // 12
    data.model.ParkourGimmickList.push_back(Gimmick(15));         // named by no season
    BootOwning({11}, 1);
    EXPECT_EQ(Ids(Gimmicks().GetSortedLockGimmickList()), (std::vector<int32_t>{13, 14}));
    Gimmicks().InitNextGimmick();
    EXPECT_EQ(Now(), (Schedule{13, 3, 14, 4}));
}

TEST_F(GimmickServiceTest, TheUnlockOrderFollowsTheSeasonsNotTheGimmickList) {
    data.model.ParkourGimmickList = {Gimmick(14), Gimmick(13), Gimmick(11, true), Gimmick(12)};
    BootOwning({11}, 1);
    EXPECT_EQ(Ids(Gimmicks().GetSortedLockGimmickList()), (std::vector<int32_t>{12, 13, 14}));
}

TEST_F(GimmickServiceTest, TheScheduleLivesInMemoryOnlyAndOwnershipIsSaved) {
    BootOwning({11}, 1);
    Gimmicks().InitNextGimmick();
    Gimmicks().UnlockNextGimmick();
    Gimmicks().CreatePlayerGimmick(12);  // already owned: nothing
    // A second store reads the saved data as a new start would. In memory the next gimmick is 13
    // at this point, so reading 0 shows that the slots were not written.
    PlayerDataStore next;
    ASSERT_EQ(next.InitPlayerDAO(), 0);
    ASSERT_EQ(next.CachePlayerData(), 0);
    EXPECT_EQ(next.PlayerEntity->Peek().NextGimmickId, 0);
    int rowsFor12 = 0;
    // The comparison counts as 1 or 0, so the sum is the number of rows for gimmick 12. A repeated
    // grant would make it 2.
    for (const PlayerGimmickEntity& row : next.PlayerGimmickList->ReusableCache()) rowsFor12 += row.GimmickId == 12;
    EXPECT_EQ(rowsFor12, 1);
}

TEST_F(GimmickServiceTest, OwnedGimmicksForANewerAppAreLeftOutOfTheCourseList) {
    data.model.ParkourGimmickList[2].VersionAndroid = "99.0.0";  // 13
    // The gimmicks are granted in the order 14, 13, 11 but expected as 11, 14, so the result does
    // not follow the order in which they were gained.
    BootOwning({14, 13, 11}, 1);
    EXPECT_EQ(Ids(Gimmicks().GetPlayerUnlockGimmickList()), (std::vector<int32_t>{11, 14}));
}

TEST_F(GimmickServiceTest, TheHalfTimeGimmickIsTheOneAskedForElseARandomReleasedOne) {
    data.model.ParkourGimmickList[1].VersionAndroid = "99.0.0";  // 12
    BootOwning({11}, 1);
    EXPECT_EQ(Gimmicks().GetHalfTimeGimmickEntity(13)->Id, 13);
    // Asking for 12, which this app version cannot use, falls back to a random pick. Forty fixed
    // seeds make the draws repeatable and are enough for all three candidates to turn up, so the
    // set can be compared exactly.
    std::set<int32_t> drawn;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Random::Seed(seed);
        const ParkourGimmickEntity* pick = Gimmicks().GetHalfTimeGimmickEntity(12);
        ASSERT_NE(pick, nullptr);
        drawn.insert(pick->Id);
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{11, 13, 14}));  // owned or not, but never the locked one
}

// With no candidate for the random pick the answer is null, so a caller has to check for it.
TEST_F(GimmickServiceTest, WithEveryGimmickLockedTheHalfTimeOfferHasNone) {
    for (ParkourGimmickEntity& g : data.model.ParkourGimmickList) g.VersionAndroid = "99.0.0";
    BootOwning({}, 1);
    EXPECT_EQ(Gimmicks().GetHalfTimeGimmickEntity(11), nullptr);
}

}  // namespace
}  // namespace quill
