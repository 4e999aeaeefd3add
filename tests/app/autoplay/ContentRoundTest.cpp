/*
 * Plays single rounds on the default content tables and checks what they report: the season, the
 * result, the same report again for the same seed, and a plain message for a stage that is not
 * there. The gimmicks owned in a season are read from the same tables without a round. The tests
 * share one GameContent that is read from the source tree, so an edit to those tables can change
 * what is expected here.
 */
#include "common/GlobalParameter.h"
#include "app/autoplay/ContentRound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProgram.h"

namespace quill {
namespace {

const GameContent& DefaultContent() {
    // Read on the first call and kept for the whole run. If the lambda throws, the static stays
    // unset, so the test that asked fails with the reason and the next call tries again.
    static const GameContent content = [] {
        std::string error;
        auto read = GameContent::Read(std::filesystem::path(QR_SOURCE_DIR) / "content/master", "prd", error);
        if (!read) throw std::runtime_error("content/master: " + error);
        return *read;
    }();
    return content;
}

// The season comes from the game's own rule (StageService::GetSeasonId, tested with the
// services): a round of the first stage of each of the first two seasons reports that season.
TEST(GameContent, ARoundPlaysInTheSeasonOfItsStage) {
    const GameContent& content = DefaultContent();
    ASSERT_GE(content.master.ParkourSeasonList.size(), 2u);
    const int32_t firstCount = content.master.ParkourSeasonList[0].SeasonCount;
    EXPECT_EQ(PlayContentRound(content, {1, StartType::Escape, 1, true}).season, content.master.ParkourSeasonList[0].Id);
    // The first season covers the stages 1 to firstCount, so the next number is the first stage of
    // the second; with a count of 10 that would be stage 11.
    EXPECT_EQ(PlayContentRound(content, {firstCount + 1, StartType::Escape, 1, true}).season,
              content.master.ParkourSeasonList[1].Id);
}

TEST(GameContent, TheGimmicksOwnedGrowSeasonBySeasonFromTheDefaultOne) {
    // The default tables: Jump is the default; seasons 1-5 bring Jump, SpeedUp, Warp, Invisible, Magnet.
    const GameContent& content = DefaultContent();
    const struct {
        int32_t season;
        std::vector<std::string> owned;
    } cases[] = {
        {1, {"Jump"}},
        {2, {"Jump", "SpeedUp"}},
        {3, {"Jump", "SpeedUp", "Warp"}},
        {5, {"Jump", "SpeedUp", "Warp", "Invisible", "Magnet"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const ParkourGimmickEntity& g : content.GimmicksOwnedIn(c.season)) names.push_back(g.GimmickName);
        // Compares order and number as well: Jump is both the default and what season 1 brings,
        // yet it must be listed once.
        EXPECT_EQ(names, c.owned) << "season " << c.season;
    }
}


TEST(ContentRound, TheFirstStagePlaysToAResultOnEitherSideAndReplaysForItsSeed) {
    for (const StartType side : {StartType::Escape, StartType::Chase}) {
        const ContentRoundResult first = PlayContentRound(DefaultContent(), {1, side, 4, true});
        ASSERT_TRUE(first.finished) << first.report;
        const auto line = nlohmann::json::parse(first.report);
        EXPECT_EQ(line.at("stage"), 1);
        EXPECT_EQ(line.at("role"), side == StartType::Escape ? "Escape" : "Chase");
        EXPECT_GT(first.playedSeconds, 3.0);
        EXPECT_TRUE(first.states.count(CharacterStateType::Ready));
        EXPECT_TRUE(first.states.count(CharacterStateType::Normal));

        // The whole report must match character for character, so anything random in the round has
        // to come from its seed.
        EXPECT_EQ(PlayContentRound(DefaultContent(), {1, side, 4, true}).report, first.report);
        EXPECT_NE(PlayContentRound(DefaultContent(), {1, side, 5, true}).report, first.report);
    }
}

TEST(ContentRound, AStageWithoutAnOrderRowSaysSoInsteadOfPlaying) {
    // The stage number lies far beyond the order rows. The call must return with the reason in the
    // report, where a finished round has its JSON line.
    const ContentRoundResult r = PlayContentRound(DefaultContent(), {100000, StartType::Escape, 1, true});
    EXPECT_FALSE(r.finished);
    EXPECT_NE(r.report.find("no stage order"), std::string::npos) << r.report;
}

}  // namespace
}  // namespace quill
