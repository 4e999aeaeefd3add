// The recording scene "Creative" at the game's fixed frame time: the opening's timing, the
// doctor's catch (once, the other chasers gone, the fall-down shot) and the scene's end.
#include <gtest/gtest.h>

#include "app/VelGameManager.h"
#include "app/autoplay/BootlessGame.h"
#include "app/autoplay/RoundBalance.h"
#include "common/GlobalInGameTag.h"
#include "common/GlobalParameter.h"
#include "creative/CreativeNpc.h"
#include "creative/CreativePlayer.h"
#include "creative/CreativeScene.h"
#include "creative/CreativeSceneManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/InGameModel.h"
#include "world/setup/RoundSetup.h"

namespace quill {
namespace {

class CreativeSceneTest : public ::testing::Test {
protected:
    CreativeSceneTest() : game_(RoundBalance::Tables()) {
        Random::Seed(7);
        game_.Manager().IsCreativeMode = true;
        game_.Manager().IsDestroyAllDoctorWhenCatch = true;
    }

    CreativeStage& Build(bool bot) {
        CreativeSceneSettings settings;
        settings.steerPlayer = bot;
        settings.ended = [this] { ++ended_; };
        return BuildCreativeScene(settings);
    }
    // Steps whole frames until `seconds` of game time have passed since the scene was built.
    void StepTo(double seconds) {
        while (world_.Clock().time < seconds - 1e-4) world_.Step(GlobalParameter::FrameTime);
    }
    static InGameStateType State(CreativeStage& stage) { return stage.round->Model().CurrentInGameState.Value(); }
    static CreativeSceneManager& Scene() { return *CreativeSceneManager::I(); }
    static SceneObject* Player() { return World::Current().FindWithTag(GlobalInGameTag::CreativePlayer); }
    static std::vector<SceneObject*> Chasers() { return World::Current().FindObjectsWithTag(GlobalInGameTag::NpcChase); }

    World world_;
    BootlessGame game_;
    int ended_ = 0;
};

TEST_F(CreativeSceneTest, OpeningTurnsThePlayingCameraOnAt2Point2AndStartsPlayAt3) {
    CreativeStage& stage = Build(false);
    ASSERT_FLOAT_EQ(Scene().openingDuration_, 3);
    StepTo(2.15);
    EXPECT_FALSE(Scene().playingCam_.Get()->ActiveSelf());
    EXPECT_TRUE(Scene().openingLights_.front().Get()->ActiveSelf());
    StepTo(2.25);
    EXPECT_TRUE(Scene().playingCam_.Get()->ActiveSelf());
    EXPECT_FALSE(Scene().openingLights_.front().Get()->ActiveSelf());
    StepTo(2.95);
    EXPECT_EQ(State(stage), InGameStateType::Ready);
    EXPECT_FALSE(Scene().IsFinishOpening);
    StepTo(3.05);
    EXPECT_EQ(State(stage), InGameStateType::Play);
    EXPECT_TRUE(Scene().IsFinishOpening);
    // The actors have come down from the opening's stage and the doctor is at the scale of play.
    EXPECT_NEAR(Player()->GetTransform()->Position().y, 0, 0.02f);
    EXPECT_NEAR(Scene().openingDoctor_.Get()->LocalScale().x, Scene().characterScale_.x, 1e-4f);
}

TEST_F(CreativeSceneTest, TheDoctorsCatchEndsTheSceneOnceWithTheOtherChasersGone) {
    CreativeStage& stage = Build(false);
    StepTo(3.2);
    ASSERT_EQ(State(stage), InGameStateType::Play);
    ASSERT_EQ(Chasers().size(), 4u);
    // The player runs into the doctor.
    Transform& doctor = *Scene().openingDoctor_.Get();
    Player()->GetTransform()->SetPosition(doctor.Position() + Vector3{0, 0, -0.6f});
    StepTo(3.5);
    EXPECT_EQ(State(stage), InGameStateType::Lose);
    EXPECT_TRUE(Scene().gameOverCam_.Get()->ActiveSelf());
    ASSERT_EQ(Chasers().size(), 1u);
    EXPECT_TRUE(Chasers().front()->GetComponent<CreativeNpc>()->HasCaught());
    // The fall-down shot: the player lies sunk by 0.55 in front of the doctor.
    StepTo(4.2);
    EXPECT_NEAR(Player()->GetTransform()->Position().y, -CreativePlayer::kFallDepth, 0.02f);
    EXPECT_EQ(ended_, 0);
    StepTo(3.3 + CreativeSceneSettings::kEndShotSeconds + 0.3);
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(stage.HasEnded());
    StepTo(10);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(State(stage), InGameStateType::Lose);
}

TEST_F(CreativeSceneTest, TheBotPlaysTheSceneToTheCatch) {
    CreativeStage& stage = Build(true);
    while (!stage.HasEnded() && world_.Clock().time < 120) world_.Step(GlobalParameter::FrameTime);
    EXPECT_TRUE(stage.HasEnded());
    EXPECT_EQ(State(stage), InGameStateType::Lose);
    EXPECT_EQ(Chasers().size(), 1u);
}

}  // namespace
}  // namespace quill
