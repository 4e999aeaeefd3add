// The headless autopilot: it steers the NPCs unless they are left to the round's NPC control,
// and the player only when asked.
#include "round/RoundFixture.h"

#include <optional>

#include "round/IInput.h"
#include "bot/Autopilot.h"

namespace quill {
namespace {

// The NPCs' steering after two seconds of play, with the given autopilot or none.
std::vector<Vector2> NpcDirections(std::optional<NpcSteering> npcs) {
    World world;
    RoundRandom::Seed(3);
    RoundScene scene;
    scene.Course().FlatGround(200, 200);
    scene.Course().EscaperSpawnPoint({0, 0, 0});
    scene.Course().EscaperSpawnPoint({10, 0, 10});
    scene.Course().ChaserSpawnPoint({-20, 0, 30});
    scene.SetLineUp(1, 2);
    scene.Start(StartType::Escape);
    std::optional<Autopilot> pilot;
    if (npcs) pilot.emplace(scene, false, *npcs);
    world.RunFrames(5 * 30, 1.0f / 30);
    std::vector<Vector2> directions;
    for (int id = 1; id <= 2; ++id) directions.push_back(ModelOf(*scene.Character(id)).Input->GetInputDirection());
    return directions;
}

TEST(AutopilotTest, LeavesTheNpcsToNpcControlWhenToldTo) {
    const std::vector<Vector2> npcControl = NpcDirections(std::nullopt);
    EXPECT_EQ(NpcDirections(NpcSteering::NpcControl), npcControl);
    EXPECT_NE(NpcDirections(NpcSteering::Autopilot), npcControl);
}

class AutopilotPlayerTest : public RoundFixture {};

TEST_F(AutopilotPlayerTest, SteersThePlayerOnlyWhenAsked) {
    scene->Course().EscaperSpawnPoint({0, 0, 0});
    scene->Course().ChaserSpawnPoint({-20, 0, 30});
    scene->SetLineUp(1, 1);
    StartRound(StartType::Escape);
    Autopilot pilot(*scene, true, NpcSteering::NpcControl);
    Frames(2);
    const Vector2 heading = pilot.DirectionFor(*scene->Player(), 0);  // the way it wanders
    EXPECT_NEAR(Vector2::Dot(Player().Input->GetInputDirection(), heading), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace quill
