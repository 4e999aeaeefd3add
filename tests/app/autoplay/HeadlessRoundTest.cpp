/*
 * Plays whole rounds through PlayHeadlessRound with short time limits and checks the JSON line
 * that comes back, first for its fields and bounds, then for being the same when the seed is.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay/HeadlessRound.h"

namespace quill {
namespace {

TEST(HeadlessRoundTest, PlaysARoundToItsResultAndReportsItAsOneJsonLine) {
    HeadlessRoundSettings settings;
    settings.seed = 5;
    settings.limitTime = 20;
    const std::string line = PlayHeadlessRound(settings);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const nlohmann::json report = nlohmann::json::parse(line);
    for (const char* key : {"stage", "order_id", "course", "role", "result", "finish_type", "coins", "time_left",
                            "played_seconds", "catches", "escapers_left", "seed", "characters"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["role"], "Escape");
    // Either outcome will do; what counts is that the round came to one within its limit.
    EXPECT_TRUE(report["result"] == "Clear" || report["result"] == "GameOver");
    EXPECT_EQ(report["seed"], 5);
    ASSERT_EQ(report["characters"].size(), 7u);  // the player, 3 chasers, 3 escapers
    EXPECT_EQ(report["characters"][0]["id"], 0);
    EXPECT_EQ(report["characters"][0]["states"]["Ready"], 1);
    // From the start of the countdown: at least the 3 s of countdown, at most the round and its finish.
    EXPECT_GE(report["played_seconds"].get<double>(), 3.0);
    // The sum is 30.1 s, and its 20 is the limitTime set above, so the two must change together.
    EXPECT_LE(report["played_seconds"].get<double>(), 3 + 20 + 5 + 2 + 0.1);
}

TEST(HeadlessRoundTest, SameSeedPlaysTheSameRound) {
    HeadlessRoundSettings settings;
    settings.seed = 9;
    settings.limitTime = 15;
    settings.side = StartType::Chase;
    // Both rounds run in one process, so anything the first leaves behind that sways the second
    // would show up here as a difference.
    EXPECT_EQ(PlayHeadlessRound(settings), PlayHeadlessRound(settings));
}

}  // namespace
}  // namespace quill
