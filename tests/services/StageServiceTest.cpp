/*
 * Checks how the stage service maps a player's stage number to a stage order row, a course, an ads
 * flag and a season, both inside the master tables and past their end. Each test shapes data.model
 * and then boots. Past row 50 the service builds a record from a randomly picked row, with some
 * values replaced by parameters, and its course comes from the random mix instead of from the row.
 * Seeds are fixed, so a failing pick can be repeated.
 */
#include "services/StageService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

using test::Course;
using test::Order;
using test::Param;
using test::Season;

// Fifty stages over five courses: stage n plays course (n - 1) % 5 + 1, so courses 1-5 first
// appear at stages 1-5, and course 6 first appears at stage 11 (the mix takes courses whose first
// stage lies past 10).
class StageServiceTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int32_t id = 1; id <= 6; ++id) data.model.StageList.push_back(Course(id));
        for (int32_t id = 1; id <= 50; ++id) data.model.StageOrderList.push_back(Order(id, id == 11 ? 6 : (id - 1) % 5 + 1));
        // The second argument is the season's length in stages, so the table covers stages 1-10,
        // 11-25 and 26-45, and stage 46 is the first one beyond it.
        data.model.ParkourSeasonList = {Season(1, 10), Season(2, 15), Season(3, 20)};
        data.model.ParameterList = {
            Param("random_order_coin", 7.9f),        Param("random_order_normal_skin_parameter", 8),
            Param("random_order_item_parameter", 9), Param("random_skill_param", 11),
            Param("random_release_mix_stage_order", 10),
            Param("show_interval_ads_over_preparation_stage", 1),
            Param("random_season_progress_interval_count", 10),
        };
    }
    // Sets a parameter (a negative value removes it) and boots anew with it.
    void RebootWith(const std::string& key, float value) {
        // The old row goes first, so the keyword is never in the list twice and a negative value
        // leaves it missing altogether.
        std::erase_if(data.model.ParameterList, [&](const ParameterEntity& p) { return p.Keyword == key; });
        if (value >= 0) data.model.ParameterList.push_back(Param(key, value));
        manager->Reboot();
        Boot();
    }
    StageService& Stage() { return Service::Stage(); }
};

TEST_F(StageServiceTest, AStageNumberBeyondTheTableReusesARandomRowWithTheRandomOrderValues) {
    Boot();
    const StageOrderEntity* last = Stage().GetStageOrderEntityByPlayerStageNum(50);
    // The addresses are compared: inside the table the service hands out the master row itself,
    // not a copy.
    ASSERT_EQ(last, &data.model.StageOrderList[49]);
    EXPECT_EQ(last->Coin, 150);

    for (uint64_t seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        // The record made for stage 51 is kept once it exists, so each seed needs a new boot;
        // otherwise the pick of the first seed would answer for the others.
        manager->Reboot();
        Boot();
        const StageOrderEntity* reused = Stage().GetStageOrderEntityByPlayerStageNum(51);
        ASSERT_NE(reused, nullptr);
        EXPECT_EQ(reused->Id, 51);
        // The parameter is 7.9, and its fraction is cut off, not rounded to 8.
        EXPECT_EQ(reused->Coin, 7);
        EXPECT_EQ(reused->NormalSkinParameter, 8);
        EXPECT_EQ(reused->ItemParameter, 9);
        EXPECT_EQ(reused->SkillParam, 11);
        EXPECT_TRUE(reused->IsShowAds);
        // Everything else is the picked row's: its course and time limit (60 + its Id).
        const int32_t picked = reused->LimitTime - 60;
        // LimitTime is not replaced, so it tells which row was picked: a limit of 77 means row 17.
        // The range check also guards the index below.
        ASSERT_GE(picked, 1);
        ASSERT_LE(picked, 50);
        EXPECT_EQ(reused->StageId, data.model.StageOrderList[picked - 1].StageId);
        // The master row itself is untouched and still found by its own stage number.
        EXPECT_EQ(Stage().GetStageOrderEntityByPlayerStageNum(picked), &data.model.StageOrderList[picked - 1]);
        EXPECT_EQ(data.model.StageOrderList[picked - 1].Coin, 100 + picked);
        // Asked again (the scene reloads after a game over), the same stage keeps its record.
        EXPECT_EQ(Stage().GetStageOrderEntityByPlayerStageNum(51), reused);
    }
}

TEST_F(StageServiceTest, AReusedRowTakesACourseOfTheRandomMixNotItsOwn) {
    Boot();
    // Copies the record, so what follows depends on the values in it and not on its address in the
    // table.
    const StageOrderEntity third = *Stage().GetStageOrderEntityByPlayerStageNum(3);
    ASSERT_NE(Stage().GetUnlockStageEntityByOrder(third), nullptr);
    EXPECT_EQ(Stage().GetUnlockStageEntityByOrder(third)->Id, 3);
    for (uint64_t seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        // Each seed asks for another stage, 60 to 79, so no record kept from an earlier turn is
        // handed back and no reboot is needed.
        const StageOrderEntity reused = *Stage().GetStageOrderEntityByPlayerStageNum(60 + static_cast<int32_t>(seed));
        const ParkourStageEntity* course = Stage().GetUnlockStageEntityByOrder(reused);
        ASSERT_NE(course, nullptr);
        EXPECT_EQ(course->Id, 6) << "only course 6 first appears past stage 10";
    }
}

TEST_F(StageServiceTest, ACourseJoinsTheMixOnceItsFirstStageLiesPastTheParameter) {
    // Course 1 appears at stages 10 and 12. Its first stage decides, and 10 is not past the
    // parameter 10, so the later appearance does not bring it into the mix.
    data.model.StageOrderList = {Order(10, 1), Order(11, 2), Order(12, 1)};
    Boot();
    EXPECT_FALSE(Stage().IsStageOrderIsUnlockRandom(data.model.StageList[0]));  // first at 10
    EXPECT_TRUE(Stage().IsStageOrderIsUnlockRandom(data.model.StageList[1]));   // first at 11
    EXPECT_FALSE(Stage().IsStageOrderIsUnlockRandom(data.model.StageList[2]));  // in no stage
}

TEST_F(StageServiceTest, ACourseForANewerAppIsNeverReturned) {
    data.model.StageList[5].VersionAndroid = "99.0.0";  // course 6, the only one in the mix
    data.model.StageList[2].VersionAndroid = "99.0.0";  // course 3
    Boot();
    EXPECT_EQ(Stage().GetUnlockStageEntity(3), nullptr);
    EXPECT_EQ(Stage().RandomUnlockStageEntity(), nullptr);
    // Stage 3's own course is locked and the mix is empty: nothing qualifies.
    EXPECT_EQ(Stage().GetUnlockStageEntityByOrder(*Stage().GetStageOrderEntityByPlayerStageNum(3)), nullptr);
    // Course 2 has no raised version and is still found, so the nulls above come from the version
    // check and not from an empty table.
    EXPECT_EQ(Stage().GetUnlockStageEntity(2)->Id, 2);
}

TEST_F(StageServiceTest, TheAdsIntervalBeyondTheTableCountsStagesPastItsLastRow) {
    struct Case {
        float interval;  // -1: missing
        std::vector<bool> shows;  // stages 51, 52, 53, 54
    };
    // Stage 51 counts as 0, and ads show where the count divides evenly by the interval: with 3
    // that is count 0 (stage 51) and count 3 (stage 54). An interval of 0 or a missing one shows
    // no ads.
    const std::vector<Case> cases = {
        {0, {false, false, false, false}},
        {-1, {false, false, false, false}},
        {1, {true, true, true, true}},
        {3, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        RebootWith("show_interval_ads_over_preparation_stage", c.interval);
        std::vector<bool> shows;
        for (int32_t stage = 51; stage <= 54; ++stage)
            shows.push_back(Stage().GetStageOrderEntityByPlayerStageNum(stage)->IsShowAds);
        EXPECT_EQ(shows, c.shows) << "interval " << c.interval;
        // Stage 54 is three past stage 51. The count reaches 3 even in the cases that show no ads.
        EXPECT_EQ(Stage().OverPreparationCount, 3);
    }
}

TEST_F(StageServiceTest, SeasonsAreConsecutiveBlocksAndGoOnBeyondTheTable) {
    struct Case {
        float perSeason;  // "random_season_progress_interval_count"; -1: missing
        int32_t stage, season;
    };
    // Past the table the season is 4 + (stage - 46) / 10, so 55 is still 4 and 56 is 5. The 10.7
    // is cut to 10: stage 66 gives 4 + 20 / 10 = 6, where 20 / 10.7 would end at 5. With the
    // parameter missing, the stages tested past 45 stay in season 4.
    const std::vector<Case> cases = {
        {10, 0, 1},  {10, 1, 1},  {10, 10, 1}, {10, 11, 2}, {10, 25, 2}, {10, 26, 3}, {10, 45, 3},
        {10, 46, 4}, {10, 55, 4}, {10, 56, 5}, {10.7f, 66, 6}, {-1, 46, 4}, {-1, 5000, 4},
    };
    for (const Case& c : cases) {
        RebootWith("random_season_progress_interval_count", c.perSeason);
        EXPECT_EQ(Stage().GetSeasonId(c.stage), c.season) << "stage " << c.stage << ", per season " << c.perSeason;
    }
}

TEST_F(StageServiceTest, WithoutASeasonTableSeasonsStartAfterZero) {
    data.model.ParkourSeasonList.clear();
    Boot();
    // With no table the count starts from season 0 and stage 0, so stages 1-10 form season 1 at 10
    // stages each and stage 11 opens season 2.
    EXPECT_EQ(Stage().GetSeasonId(1), 1);
    EXPECT_EQ(Stage().GetSeasonId(10), 1);
    EXPECT_EQ(Stage().GetSeasonId(11), 2);
}

TEST_F(StageServiceTest, WithoutAStageOrderTableThereIsNoRecordToReuse) {
    data.model.StageOrderList.clear();
    Boot();
    // Even stage 1 lies beyond an empty table, and there is no row to pick at random, so callers
    // must be ready for null.
    EXPECT_EQ(Stage().GetStageOrderEntityByPlayerStageNum(1), nullptr);
}

TEST_F(StageServiceTest, ANewInstanceStartsEmptyAndResetNowStageClearsTheCourse) {
    Boot();
    StageService& stage = Stage();
    EXPECT_FALSE(stage.NowParkourStageEntity);
    EXPECT_FALSE(stage.NowStageOrderEntity);
    EXPECT_EQ(stage.StartType, StartType::Chase);
    EXPECT_EQ(stage.LastPlayerType, LastPlayerType::None);
    stage.NowParkourStageEntity = data.model.StageList[0];
    // Set to a value other than 0 first, so the check below shows that the reset clears it along
    // with the course.
    stage.GameOverCount = 2;
    stage.ResetNowStage();
    EXPECT_FALSE(stage.NowParkourStageEntity);
    EXPECT_EQ(stage.GameOverCount, 0);
}

}  // namespace
}  // namespace quill
