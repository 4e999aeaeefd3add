// The NPC autopilot: it steers the NPCs in place of the round's NPC control, and never the player.
#include "round/RoundFixture.h"

#include <optional>

#include "bot/NpcAutopilot.h"
#include "round/IInput.h"

namespace quill {
namespace {

// The NPCs' steering after five seconds of play, with or without the autopilot.
std::vector<Vector2> NpcDirections(bool autopilot) {
    World world;
    Random::Seed(3);
    RoundRandom::Seed(3);
    TestRound scene;
    scene.Course().FlatGround(200, 200);
    scene.Course().EscaperSpawnPoint({0, 0, 0});
    scene.Course().EscaperSpawnPoint({10, 0, 10});
    scene.Course().ChaserSpawnPoint({-20, 0, 30});
    scene.SetLineUp(1, 2);
    scene.Start(StartType::Escape);
    std::optional<NpcAutopilot> pilot;
    if (autopilot) pilot.emplace(scene.Setup());
    world.RunFrames(5 * 30, 1.0f / 30);
    std::vector<Vector2> directions;
    for (int id = 1; id <= 2; ++id) directions.push_back(ModelOf(*scene.Character(id)).Input->GetInputDirection());
    return directions;
}

TEST(NpcAutopilotTest, SteersTheNpcsInPlaceOfNpcControl) {
    EXPECT_NE(NpcDirections(true), NpcDirections(false));
}

class NpcAutopilotPlayerTest : public RoundFixture {};

TEST_F(NpcAutopilotPlayerTest, LeavesThePlayerAlone) {
    scene->Course().EscaperSpawnPoint({0, 0, 0});
    scene->Course().ChaserSpawnPoint({-20, 0, 30});
    scene->SetLineUp(1, 1);
    StartRound(StartType::Escape);
    NpcAutopilot pilot(scene->Setup());
    Frames(2);
    EXPECT_NE(pilot.DirectionFor(*scene->Player(), 0), Vector2::Zero()) << "it would have a way for the player";
    EXPECT_EQ(Player().Input->GetInputDirection(), Vector2::Zero()) << "but nobody steers the player";
    scene->Steer({1, 0});
    Frames(2);
    EXPECT_NEAR(Player().Input->GetInputDirection().x, 1.0f, 1e-3f) << "the joystick still does";
}

}  // namespace
}  // namespace quill
