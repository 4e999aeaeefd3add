// The round report states the round as it stood when its result came: what happens in the
// seconds before the scene goes (a last catch after time over) rewrites none of it.
#include "round/RoundFixture.h"

#include <nlohmann/json.hpp>

#include "app/autoplay/RoundReport.h"

namespace quill {
namespace {

class RoundReportTest : public RoundFixture {};

TEST_F(RoundReportTest, ALastCatchAfterTheResultDoesNotRewriteWhyTheRoundEnded) {
    scene->Order().LimitTime = 1;
    scene->Course().ChaserSpawnPoint({0, 0, 0});
    scene->Course().EscaperSpawnPoint({40, 0, 40});
    scene->SetLineUp(1, 1);  // the player chases the one NPC escaper
    scene->Start(StartType::Chase);
    RoundReport report(scene->Setup(), 3);
    ASSERT_TRUE(RunUntil([&] { return report.HasResult(); }, 12));
    // The escaper falls after the time-over loss was given.
    scene->Model().CurrentEscaperCount.SetValue(0);
    scene->Model().Finish(GameFinishType::NoEscaper);
    const nlohmann::json line = nlohmann::json::parse(report.ToJson());
    EXPECT_EQ(line.at("result"), "GameOver");
    EXPECT_EQ(line.at("finish_type"), "TimeOver");
    EXPECT_EQ(line.at("escapers_left"), 1);
    EXPECT_EQ(line.at("seed"), 3);
}

}  // namespace
}  // namespace quill
