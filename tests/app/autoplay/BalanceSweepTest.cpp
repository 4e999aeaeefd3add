/*
 * Checks the steps of a parameter sweep without playing a round. Options are parsed into a grid,
 * the grid is spread over stages, sides and seeds into a plan, and overrides turn one grid point
 * into changed content. Each planned round has a key, and the keys read back from a results file
 * tell which rounds it already holds, so the key text has to be unique within a plan.
 */
#include "app/autoplay/BalanceSweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace quill {
namespace {

// Three stages, one parameter, one NPC chase and escape record.
GameContent SmallContent() {
    GameContent content;
    for (int32_t id : {1, 2, 3}) {
        StageOrderEntity order;
        order.Id = id;
        content.master.StageOrderList.push_back(order);
    }
    ParameterEntity touch;
    // The one parameter in the table, which is why npc_touch_time is accepted as a grid key below
    // while walk_speed is refused.
    touch.Keyword = "npc_touch_time";
    touch.Number = 1.2f;
    content.master.ParameterList.push_back(touch);
    ParkourNpcChaseEntity chase;
    chase.MoveSpeed = 5.0f;
    content.master.ParkourNpcChaseList.push_back(chase);
    ParkourNpcEscapeEntity escape;
    escape.MoveSpeed = 4.0f;
    content.master.ParkourNpcEscapeList.push_back(escape);
    return content;
}

TEST(BalanceSweep, AGridNamesEveryFaultOfItsOptions) {
    const struct {
        std::vector<std::string> options;
        const char* error;  // a text of the error; empty: the grid parses
    } cases[] = {
        {{"chase_speed=0.9,1,1.1"}, ""},
        {{"npc_touch_time=0.8", "escape_speed=1.2"}, ""},
        {{"walk_speed=1"}, "walk_speed: not chase_speed"},
        {{"chase_speed=0.9,fast"}, "\"fast\" is not a number"},
        {{"chase_speed=0.9,"}, "\"\" is not a number"},
        {{"chase_speed"}, "wants key=v1,v2"},
        {{"=1"}, "wants key=v1,v2"},
        {{"chase_speed=1", "chase_speed=2"}, "given twice"},
    };
    for (const auto& c : cases) {
        const Outcome<ParamGrid> grid = BalanceSweep::ParseGrid(SmallContent(), c.options);
        // An empty expected text marks a grid that must parse. It has to be told apart here,
        // because find would match an empty text in any error.
        if (*c.error == '\0') {
            EXPECT_TRUE(grid.ok()) << c.options[0] << ": " << grid.error;
        } else {
            EXPECT_FALSE(grid.ok()) << c.options[0];
            EXPECT_NE(grid.error.find(c.error), std::string::npos) << grid.error;
        }
    }
}

TEST(BalanceSweep, ThePlanCoversEveryStageSideSeedAndGridPointOnceUnderItsOwnKey) {
    const GameContent content = SmallContent();
    const Outcome<ParamGrid> grid = BalanceSweep::ParseGrid(content, {"chase_speed=0.9,1.1", "npc_touch_time=0.8,1,1.2"});
    ASSERT_TRUE(grid.ok());
    const std::vector<SweepRound> plan = BalanceSweep::Plan(content, 4, *grid.value);
    // 3 stages, 2 sides, 4 seeds, 2 speeds and 3 touch times make 144 rounds.
    ASSERT_EQ(plan.size(), 3u * 2 * 4 * 2 * 3);
    std::set<std::string> keys;
    for (const SweepRound& round : plan) keys.insert(round.Key());
    EXPECT_EQ(keys.size(), plan.size());
    EXPECT_EQ(plan.front().Key(), "s1/Escape/1/chase_speed=0.9/npc_touch_time=0.8");
    // An empty grid still gives one round per stage, side and seed, and its key ends after the
    // seed. Chase follows Escape within a stage.
    EXPECT_EQ(BalanceSweep::Plan(content, 2, {}).back().Key(), "s3/Chase/2");
}

TEST(BalanceSweep, OverridesScaleTheNpcSpeedsAndSetParameters) {
    // The speeds are factors and the parameter is a new value: 5.0 times 1.1 is 5.5 and 4.0 times
    // 0.5 is 2.0, but the touch time becomes 0.7 itself, not 1.2 times 0.7.
    const GameContent changed =
        BalanceSweep::WithOverrides(SmallContent(), {{"chase_speed", 1.1}, {"escape_speed", 0.5}, {"npc_touch_time", 0.7}});
    EXPECT_FLOAT_EQ(changed.master.ParkourNpcChaseList[0].MoveSpeed, 5.5f);
    EXPECT_FLOAT_EQ(changed.master.ParkourNpcEscapeList[0].MoveSpeed, 2.0f);
    EXPECT_FLOAT_EQ(changed.master.ParameterList[0].Number, 0.7f);
}

TEST(BalanceSweep, AResultsFileSaysWhichRoundsItHoldsAndSkipsALineCutOff) {
    // The process id keeps test processes running side by side from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("balance_sweep_keys." + std::to_string(::getpid()) + ".jsonl");
    // The unnamed stream is closed at the end of this statement, so the text is on file before
    // KeysIn reads it.
    std::ofstream(file) << "{\"key\":\"s1/Escape/1\",\"stage\":1}\n"
                        << "{\"key\":\"s1/Chase/1\",\"stage\":1}\n"
                        << "{\"stage\":2}\n"
                        << "{\"key\":\"s2/Esc";
    EXPECT_EQ(BalanceSweep::KeysIn(file), (std::set<std::string>{"s1/Escape/1", "s1/Chase/1"}));
    std::filesystem::remove(file);
    // A file that does not exist counts as holding no rounds, as on the first run of a sweep.
    EXPECT_TRUE(BalanceSweep::KeysIn(file).empty());
}

}  // namespace
}  // namespace quill
