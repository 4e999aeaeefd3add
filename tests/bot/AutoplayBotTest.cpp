#include "bot/AutoplayBot.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Joystick.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "bot/NpcAutopilot.h"
#include "support/TestRound.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class AutoplayBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(3);
        RoundRandom::Seed(3);
        scene = std::make_unique<TestRound>();
        scene->Course().FlatGround(120, 120);
        // A fenced field of 50 x 50, as the courses have.
        for (const float z : {25.0f, -25.0f}) scene->Course().SideGuard({0, 2, z}, {50, 4, 1});
        for (const float x : {25.0f, -25.0f}) scene->Course().SideGuard({x, 2, 0}, {1, 4, 50});
    }
    // Runs until `done` or `seconds` of game time; true when `done` held.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            if (done()) return true;
            world.RunFrames(1, kFrame);
        }
        return done();
    }
    AutoplayBot& AddBot() { return *SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>(); }
    Vector3 PlayerAt() { return scene->Player()->GetTransform()->Position(); }

    World world;
    std::unique_ptr<TestRound> scene;
};

TEST_F(AutoplayBotTest, AsAChaserItRunsDownTheEscaperThroughTheJoystick) {
    scene->Course().ChaserSpawnPoint({-8, 0, -8});
    scene->Course().EscaperSpawnPoint({6, 0, 4});
    AutoplayBot& bot = AddBot();
    scene->Start(StartType::Chase);
    ASSERT_TRUE(RunUntil([&] { return !scene->Model().Readying.Value() && scene->Model().CurrentInGameState.Value() == InGameStateType::Play; }, 6));
    ASSERT_TRUE(RunUntil([&] { return bot.FingerDown(); }, 1));
    EXPECT_TRUE(World::Current().FindObjectOfType<Joystick>()->IsHeld()) << "the finger holds the on-screen stick";
    // The escaper NPC flees and wanders (the NPC autopilot); the bot's chaser runs it down.
    NpcAutopilot npcs(scene->Setup());
    CharacterModel& escaper = ModelOf(*scene->Character(1));
    EXPECT_TRUE(RunUntil([&] { return escaper.CurrentStateType.Value() == CharacterStateType::Caught; }, 30));
    // The last escaper caught: the round is won and the finger comes off the stick.
    EXPECT_TRUE(RunUntil([&] { return scene->Model().CurrentInGameState.Value() == InGameStateType::Win; }, 10));
    EXPECT_FALSE(bot.FingerDown());
    world.RunFrames(1, kFrame);  // the lifted finger reaches the stick with the next frame's input
    EXPECT_FALSE(World::Current().FindObjectOfType<Joystick>()->IsHeld());
}

TEST_F(AutoplayBotTest, AsAnEscaperItRunsAwayFromAChaserThatComesClose) {
    scene->Course().ChaserSpawnPoint({3, 0, 0});
    scene->Course().EscaperSpawnPoint({0, 0, 0});
    AutoplayBot& bot = AddBot();
    scene->Start(StartType::Escape);
    ASSERT_TRUE(RunUntil([&] { return scene->Model().CurrentInGameState.Value() == InGameStateType::Play; }, 5));
    ASSERT_TRUE(RunUntil([&] { return bot.FingerDown(); }, 1));
    world.RunFrames(30, kFrame);  // a second of the countdown: the chaser still waits at x = 3
    EXPECT_LT(PlayerAt().x, -2.0f) << "ran off to the left, away from the chaser";
    EXPECT_LT(bot.LastDirection().x, -0.5f);
}

}  // namespace
}  // namespace quill
