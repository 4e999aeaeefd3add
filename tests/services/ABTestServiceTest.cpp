/*
 * Checks how rows of keywords and switches become game flags, and when the chase offer is due.
 * Each service is built straight from a list of rows, a parameter table and a function giving the
 * stage number, so no game is booted. The flag tests walk one shared table that pairs keywords
 * with getters, while the offer tests combine the new home flag, the interval parameter and the
 * stage number.
 */
#include "services/ABTestService.h"

#include <gtest/gtest.h>

#include "master/ParameterService.h"

namespace quill {
namespace {

ABTestEntity Flag(const char* keyword, bool on) {
    ABTestEntity e;
    e.Keyword = keyword;
    e.IsTest = on;
    return e;
}

// Builds a table with this single parameter. The number stays a float, so fractional intervals can
// be tried.
ParameterService ChaseAppealInterval(float interval) {
    ParameterEntity p;
    p.Keyword = "chase_appeal_interval";
    p.Number = interval;
    return ParameterService({p});
}

using FlagGetter = bool (ABTestService::*)() const;

struct FlagKeyword {
    const char* keyword;
    FlagGetter flag;
};

// Both the switching test and the empty table test loop over this list, so a new flag gains both
// checks by adding one row here.
const FlagKeyword kFlags[] = {
    {"test_player_can_stop", &ABTestService::IsPlayerCanStop},
    {"test_doctor_dont_parkour", &ABTestService::IsDoctorDontParkour},
    {"test_is_chase_circle_active", &ABTestService::IsChaseCircleActive},
    {"test_is_direct_item_spawn", &ABTestService::IsDirectItemSpawn},
    {"test_can_chase_get_coin", &ABTestService::IsChaseGetCoin},
    {"test_lock_chase", &ABTestService::IsLockChase},
    {"test_new_result_ui", &ABTestService::IsNewResultUI},
    {"test_half_time", &ABTestService::IsHalfTime},
    {"test_hide_coin", &ABTestService::IsHideCoin},
    {"test_interstitial_on_start", &ABTestService::IsShowInterstitialOnStart},
    {"test_new_home_ui", &ABTestService::IsNewHomeUI},
    {"test_enhance", &ABTestService::IsEnhance},
    {"test_select_skill", &ABTestService::IsSelectSkill},
    {"test_interstitial_timer", &ABTestService::IsInterstitialTimer},
    {"test_home_stage_text", &ABTestService::IsHomeStageText},
};

// Turns on one keyword at a time and reads all the flags. With 15 rows that makes 225 checks,
// enough to catch a getter tied to a wrong keyword or to two of them.
TEST(ABTestService, EachKeywordSwitchesExactlyItsOwnFlag) {
    const ParameterService noParameters;
    for (const FlagKeyword& on : kFlags) {
        const ABTestService service({Flag(on.keyword, true)}, noParameters, [] { return 1; });
        for (const FlagKeyword& other : kFlags) {
            // The expected value is true only where both rows name the same getter, so the table
            // itself serves as the answer key.
            EXPECT_EQ((service.*other.flag)(), other.flag == on.flag) << on.keyword << " / " << other.keyword;
        }
    }
}

TEST(ABTestService, EmptyTableIsTheClassicGame) {
    // Stage 5 would suit an interval of 5, but neither the home flag nor the interval exists here,
    // so no offer may appear.
    const ABTestService service({}, ParameterService(), [] { return 5; });
    for (const FlagKeyword& f : kFlags) EXPECT_FALSE((service.*f.flag)()) << f.keyword;
    EXPECT_FALSE(service.IsDuringABTest("test_half_time"));
    EXPECT_FALSE(service.IsShowChasePopup());
}

// Both orders are tried, since a rule such as "any true row wins" would pass one of them and fail
// the other.
TEST(ABTestService, LaterRowOfTheSameKeywordWins) {
    const ABTestService off({Flag("test_half_time", true), Flag("test_half_time", false)}, ParameterService(),
                            [] { return 1; });
    EXPECT_FALSE(off.IsHalfTime());
    const ABTestService on({Flag("test_half_time", false), Flag("test_half_time", true)}, ParameterService(),
                           [] { return 1; });
    EXPECT_TRUE(on.IsHalfTime());
}

// A difference in case or a trailing space makes another keyword. Such a row is still stored and
// can be found under its exact spelling.
TEST(ABTestService, KeywordsAreMatchedExactly) {
    const ABTestService service({Flag("Test_Half_Time", true), Flag("test_half_time ", true)}, ParameterService(),
                                [] { return 1; });
    EXPECT_FALSE(service.IsHalfTime());
    EXPECT_TRUE(service.IsDuringABTest("Test_Half_Time"));
}

TEST(ABTestService, ChaseOfferIsDueOnMultiplesOfTheIntervalWithTheNewHome) {
    struct Case {
        bool newHome;
        float interval;
        int32_t stage;
        bool due;
    };
    // The interval is cut to a whole number before the division: 5.9 becomes 5, so stage 10 is
    // due, whereas rounding to 6 would leave a remainder of 4. An interval of 0 must be caught
    // before the division. With -1 the remainder is 0 at any stage.
    const Case cases[] = {
        {true, 5.0f, 5, true},   {true, 5.0f, 10, true},  {true, 5.0f, 15, true},
        {true, 5.0f, 4, false},  {true, 5.0f, 11, false}, {true, 5.9f, 10, true},
        {false, 5.0f, 5, false}, {false, 5.0f, 10, false},
        {true, 0.0f, 5, false},  {true, 0.5f, 3, false},  // truncates to 0: never
        {true, -1.0f, 1, true},  {true, -1.0f, 7, true},  // -1: every stage
    };
    for (const Case& c : cases) {
        int32_t stage = c.stage;
        const ABTestService service({Flag("test_new_home_ui", c.newHome)}, ChaseAppealInterval(c.interval),
                                    [&stage] { return stage; });
        EXPECT_EQ(service.IsShowChasePopup(), c.due)
            << "home " << c.newHome << " interval " << c.interval << " stage " << c.stage;
    }
}

TEST(ABTestService, ChaseOfferFollowsTheStageNumberAsItAdvances) {
    int32_t stage = 4;
    // The service is built once and asks for the stage number on each call. A value remembered
    // from construction would still be 4 at the second check.
    const ABTestService service({Flag("test_new_home_ui", true)}, ChaseAppealInterval(5.0f), [&stage] { return stage; });
    EXPECT_FALSE(service.IsShowChasePopup());
    stage = 5;
    EXPECT_TRUE(service.IsShowChasePopup());
}

}  // namespace
}  // namespace quill
