// Catching and finishing: who catches whom and when, the catch and caught sequences, the
// player's loss, the last escaper, the result interstitial, and the finish poses.
#include "RoundFixture.h"

#include <functional>

#include "app/VelGameManager.h"
#include "master/VelDataManagerModel.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "round/CharacterTrigger.h"
#include "round/IInput.h"
#include "storage/PlayerEntity.h"

namespace quill {
namespace {

using S = CharacterStateType;

// An interstitial that shows and never closes.
class StuckAdService : public AdService {
public:
    void ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow) override {
        ++shown;
        if (onWillShow) onWillShow();
        close = std::move(onSuccess);
    }
    int shown = 0;
    Callback close;
};

class CountingAnalytics : public AnalyticsService {
public:
    void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

class CatchTest : public RoundFixture {
protected:
    // A tall barrier across the run at z 3 that nobody climbs (a side guard): characters that
    // start behind it run into it and stand pressed against it, touching each other.
    void Barrier() { scene->Course().SideGuard({0, 4, 3.2f}, {8, 8, 0.4f}); }
    // Player escaper at z 1, one NPC chaser (id 1) ahead of it at z 2.5: the escaper runs into
    // it during the countdown (the capsules' radii are 0.5) and both end up pressed against the
    // barrier; the chaser's contact time counts once it runs, at the end of the countdown.
    void PlayerEscaperAndChaser() {
        Barrier();
        scene->Course().EscaperSpawnPoint({0, 0, 1.0f});
        scene->Course().ChaserSpawnPoint({0, 0, 2.5f});
        scene->SetLineUp(1, 1);
        StartRound(StartType::Escape);
    }
    // Player chaser far away (id 0), NPC chaser (id 1) and NPC escaper (id 2) pressed together.
    void NpcChaserAndEscaper() {
        Barrier();
        scene->Course().ChaserSpawnPoint({40, 0, -40});
        scene->Course().ChaserSpawnPoint({0, 0, 2.5f});
        scene->Course().EscaperSpawnPoint({0, 0, 1.0f});
        scene->SetLineUp(2, 1);
        StartRound(StartType::Chase);
    }
    CharacterTrigger& TriggerOf(CharacterModel& model) { return *model.CharacterComponent.Trigger; }
};

TEST_F(CatchTest, ChaserCatchesThePlayerAfterTheStageTouchTimeAndNotBefore) {
    PlayerEscaperAndChaser();
    SkipCountdown();  // the chaser starts running now and touches the player at once
    Frames(29);       // 58 physics steps of contact: below the 1-s touch time
    EXPECT_EQ(Player().CurrentStateType.Value(), S::Normal);
    EXPECT_GT(TriggerOf(Npc(1)).TriggerTimer(), 0.9f);
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 0.2));
    EXPECT_EQ(StateOf(1), S::Catch);
    EXPECT_TRUE(Npc(1).IsCatchPlayer);
    EXPECT_EQ(Player().CatchCharacterID, 1);
    EXPECT_FLOAT_EQ(TriggerOf(Npc(1)).TouchInterval(), 1.0f);  // the stage order's PlayerEscapeTouchTime
}

// The escaper leaves the ground in place, pressed against the chaser: in a slow vault arc, or
// in a jump too slow to carry it anywhere (turned away from the barrier, which would drop it).
class EscaperOffTheGroundTest : public CatchTest, public ::testing::WithParamInterface<S> {};

TEST_P(EscaperOffTheGroundTest, IsNotCaughtButTheTimerKeepsItsValue) {
    scene->SetParam("vault_time", 10);             // a slow arc in place: the escaper stays in
    scene->SetParam("escape_vault_distance", 0);   // touch for its first seconds
    scene->SetParam("small_jump_speed", 0.01f);    // a jump that hardly moves ...
    scene->SetParam("small_jump_gravity", 0);      // ... and never comes down (held on the ground, it would land)
    PlayerEscaperAndChaser();
    SkipCountdown();
    Frames(10);
    scene->Player()->GetTransform()->SetEulerAngles({0, 180, 0});
    Player().MoveDir = {0, 0, -1};
    Player().SetState(GetParam());
    ASSERT_TRUE(RunUntil([&] { return TriggerOf(Npc(1)).TriggerTimer() > 1.2f; }, 1));
    EXPECT_EQ(Player().CurrentStateType.Value(), GetParam());
    Player().SetState(S::Normal);  // down again
    Frames(1);
    EXPECT_EQ(Player().CurrentStateType.Value(), S::Caught);  // caught the moment it runs again
}

INSTANTIATE_TEST_SUITE_P(VaultingOrJumping, EscaperOffTheGroundTest, ::testing::Values(S::Vault, S::Jump),
                         [](const ::testing::TestParamInfo<S>& info) {
                             return info.param == S::Vault ? "Vaulting" : "Jumping";
                         });

TEST_F(CatchTest, ChaserThatIsNotRunningAccruesNoContactTime) {
    PlayerEscaperAndChaser();
    SkipCountdown();
    Npc(1).SetState(S::Vault);  // carried forward in an arc: not running
    Frames(3);
    EXPECT_EQ(TriggerOf(Npc(1)).TriggerTimer(), 0.0f);
}

TEST_F(CatchTest, CaughtPlayerLosesTwoSecondsAfterTheInjection) {
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 2));
    EXPECT_TRUE(scene->Model().IsCaughtPlayer);
    const int injectionAndDelay = (1.5 + 2.0) * kFps;
    Frames(injectionAndDelay - 2);
    EXPECT_EQ(scene->Model().CurrentInGameState.Value(), InGameStateType::Play);
    ASSERT_TRUE(RunUntil([&] { return !scene->Messages().empty(); }, 0.2));
    EXPECT_EQ(scene->Model().CurrentInGameState.Value(), InGameStateType::Lose);
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"GameOver"});
    // The chaser that caught the player keeps its pose: it enters Finish but plays nothing.
    EXPECT_EQ(StateOf(1), S::Finish);
    EXPECT_FALSE(Manager().AdService->HasShowGameOverAd);
}

TEST_F(CatchTest, TimeOverAfterThePlayerWasCaughtDoesNotTurnTheLossIntoAWin) {
    scene->Order().LimitTime = 2;
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 2));
    ASSERT_TRUE(RunUntil([&] { return scene->Model().IsFinishing(); }, 2));
    Seconds(9);
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"GameOver"});
    EXPECT_EQ(scene->Model().CurrentInGameState.Value(), InGameStateType::Lose);
}

TEST_F(CatchTest, ResultAdForACaughtPlayerHoldsTheLossUntilItsEscapeButtonIsPressed) {
    auto ads = std::make_shared<StuckAdService>();
    auto analytics = std::make_shared<CountingAnalytics>();
    scene->SetAdService(ads);
    Manager().AnalyticsService = analytics;
    scene->SetParam("show_ad_before_result", 1);
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 2));
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(Manager().AdService->HasShowGameOverAd);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(scene->Model().IsFinishing());
    Frames(5 * kFps - 2);  // real time runs on; game time stands
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
    Frames(2);
    ASSERT_TRUE(scene->View().IsEscapeButtonShown());
    Seconds(10);
    EXPECT_TRUE(scene->Messages().empty());  // the ad never closes: the loss waits
    scene->View().EscapeButton()->Click();
    EXPECT_EQ(analytics->events, std::vector<std::string>{"InterstitialError"});
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
    ASSERT_TRUE(RunUntil([&] { return !scene->Messages().empty(); }, 3));
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"GameOver"});
}

TEST_F(CatchTest, LastNpcEscaperCaughtFinishesTheRoundAndThePlayerChaserWins) {
    NpcChaserAndEscaper();
    EXPECT_EQ(scene->Model().CurrentEscaperCount.Value(), 1);
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return StateOf(2) == S::Caught; }, 2));
    EXPECT_FLOAT_EQ(TriggerOf(Npc(1)).TouchInterval(), 1.0f);  // npc_touch_time
    EXPECT_EQ(StateOf(1), S::Catch);
    Frames(static_cast<int>(1.5 * kFps) - 1);
    EXPECT_FALSE(Npc(2).IsDead);
    ASSERT_TRUE(RunUntil([&] { return Npc(2).IsDead; }, 0.2));
    EXPECT_EQ(scene->Model().CurrentEscaperCount.Value(), 0);
    EXPECT_TRUE(scene->Model().IsFinishing());
    EXPECT_EQ(scene->Model().FinishType(), GameFinishType::NoEscaper);
    EXPECT_EQ(scene->View().ActiveEscapeIcons(), 0);
    ASSERT_TRUE(RunUntil([&] { return !scene->Messages().empty(); }, 4));
    EXPECT_EQ(scene->Model().CurrentInGameState.Value(), InGameStateType::Win);
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"Clear"});
    EXPECT_EQ(StateOf(2), S::Finish);  // a dead escaper enters Finish and does nothing there
}

TEST_F(CatchTest, PlayerChaserCatchesAfterItsTouchTimeAndEarnsCoins) {
    scene->SetFlag("test_can_chase_get_coin", true);
    Barrier();
    scene->Course().ChaserSpawnPoint({0, 0, 2.5f});
    scene->Course().EscaperSpawnPoint({0, 0, 1.0f});
    scene->Course().EscaperSpawnPoint({30, 0, -30});
    scene->SetLineUp(1, 2);
    StartRound(StartType::Chase);
    SkipCountdown();
    Frames(14);  // 28 steps: below player_chase_touch_time 0.5 s
    EXPECT_EQ(StateOf(1), S::Normal);
    ASSERT_TRUE(RunUntil([&] { return StateOf(1) == S::Caught; }, 0.2));
    EXPECT_EQ(Player().CurrentStateType.Value(), S::Catch);
    EXPECT_EQ(scene->Model().CoinCount.Value(), 10);
    EXPECT_EQ(scene->View().CoinText(), "10");
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Normal; }, 2));  // back after the injection
    EXPECT_EQ(scene->Model().CurrentEscaperCount.Value(), 1);
}

TEST_F(CatchTest, SecondCatchOfACaughtCharacterDoesNotRestartItsSequence) {
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 2));
    const float sunk = PlayerPosition().y;
    Frames(10);
    Player().SetCaught(Npc(1));
    Frames(10);
    EXPECT_LT(PlayerPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(PlayerPosition().y, std::min(sunk, PlayerPosition().y));
    ASSERT_TRUE(RunUntil([&] { return !scene->Messages().empty(); }, 4));  // one loss, on the first schedule
    EXPECT_EQ(scene->Messages().size(), 1u);
}

TEST_F(CatchTest, PlayerInABabySkinSinksLessWhenCaught) {
    SkinEntity baby;
    baby.Id = 5;
    baby.Name = "BabyBlue";
    scene->Master().SkinList.push_back(baby);
    scene->PlayerRecord().PlayerSkinId = 5;
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 2));
    const float start = PlayerPosition().y;
    Seconds(0.4);
    EXPECT_NEAR(PlayerPosition().y, start - 0.3f, 1e-3f);
}

TEST_F(CatchTest, NoContactTimeAccruesDuringTheHalfTimeBreak) {
    scene->SetFlag("test_half_time", true);
    PlayerEscaperAndChaser();
    SkipCountdown();
    scene->Model().IsHalfTime = true;
    Seconds(2);
    EXPECT_EQ(TriggerOf(Npc(1)).TriggerTimer(), 0.0f);
    scene->Model().IsHalfTime = false;
    scene->Model().IsHalfCountDown = true;
    Seconds(2);
    EXPECT_EQ(Player().CurrentStateType.Value(), S::Normal);
    scene->Model().IsHalfCountDown = false;
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentStateType.Value() == S::Caught; }, 2));
}

TEST_F(CatchTest, APlayerCaughtBeforeTheHalfTimeBreakSkipsTheBreak) {
    scene->SetFlag("test_half_time", true);
    scene->Order().LimitTime = 10;  // the 3-s countdown to the break starts with 8 s left
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return scene->Model().IsCaughtPlayer; }, 2));
    ASSERT_TRUE(RunUntil([&] { return scene->Model().HasSetHalfTime; }, 3));
    SceneObject* countdown = scene->View().halfTimeCountDownPanel_.Get();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->ActiveSelf());
    Seconds(3.1);  // the countdown is over
    EXPECT_FALSE(scene->Model().IsHalfTime);
    EXPECT_FALSE(countdown->ActiveSelf());
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"GameOver"});
}

TEST_F(CatchTest, EveryInputReadsZeroOnceTheRoundIsFinishing) {
    PlayerEscaperAndChaser();
    scene->Steer({1, 0});
    TestRound::NpcSteer(*scene->Character(1), {0, 1});
    Frames(2);
    EXPECT_GT(Player().Input->GetInputDirection().x, 0.9f);
    EXPECT_GT(Npc(1).Input->GetInputDirection().SqrMagnitude(), 0.9f);  // NPC control steers it
    scene->Model().Finish(GameFinishType::TimeOver);
    EXPECT_EQ(Player().Input->GetInputDirection().SqrMagnitude(), 0.0f);
    EXPECT_EQ(Npc(1).Input->GetInputDirection().SqrMagnitude(), 0.0f);
}

TEST_F(CatchTest, CharacterFinishingInTheAirIsPutDownOnTheGround) {
    scene->Order().LimitTime = 1;
    PlayerEscaperAndChaser();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return scene->Model().GameTime.Value() < 0.1f; }, 2));
    Npc(1).SetState(S::GimmickJump);  // launched high: still in the air when the round ends
    ASSERT_TRUE(RunUntil([&] { return scene->Model().IsFinishing(); }, 2));
    ASSERT_TRUE(RunUntil([&] { return StateOf(1) == S::Finish; }, 1));
    EXPECT_EQ(Npc(1).PreviousStateType, S::GimmickJump);
    EXPECT_NEAR(TransformOf(1).Position().y, 0, 1e-3f);  // feet on the ground, not hovering above it
}

TEST_F(CatchTest, FullTimerWaitsForTheChaserToRunSoNobodyIsCaughtFromAVaultArc) {
    scene->SetParam("vault_time", 0.6f);
    scene->SetParam("chase_vault_distance", 0);    // the chaser's arc stays beside the escaper
    PlayerEscaperAndChaser();
    SkipCountdown();
    Player().SetState(S::Ready);                   // standing, not running: the timer fills
    ASSERT_TRUE(RunUntil([&] { return TriggerOf(Npc(1)).TriggerTimer() > 1.2f; }, 2));
    Player().SetState(S::Normal);                  // the escaper runs again ...
    Npc(1).SetState(S::Vault);                     // ... as the chaser rises into its arc
    Frames(2);
    EXPECT_GT(TransformOf(1).Position().y, 0.3f);
    EXPECT_GT(TriggerOf(Npc(1)).TriggerTimer(), 1.0f);  // still touching, the timer full ...
    EXPECT_EQ(Player().CurrentStateType.Value(), S::Normal);  // ... and yet nobody is caught
    EXPECT_EQ(StateOf(1), S::Vault);
    // The arc comes down and the chaser runs: now it catches, with both feet on the ground.
    ASSERT_TRUE(RunUntil([&] { return StateOf(1) == S::Catch; }, 2.5));
    EXPECT_NEAR(TransformOf(1).Position().y, 0, 0.02f);
    EXPECT_EQ(Player().CurrentStateType.Value(), S::Caught);
    Frames(10);                                    // the caught one goes down, not up
    EXPECT_LE(PlayerPosition().y, 0.02f);
}

TEST_F(CatchTest, TheFirstFinishDecidesTheFinishTypeEvenWhenTheLastEscaperFallsAfterIt) {
    scene->Order().LimitTime = 1;
    NpcChaserAndEscaper();
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return scene->Model().IsFinishing(); }, 2));
    EXPECT_EQ(scene->Model().FinishType(), GameFinishType::TimeOver);
    scene->Model().Finish(GameFinishType::NoEscaper);  // the last escaper caught after time over
    EXPECT_EQ(scene->Model().FinishType(), GameFinishType::TimeOver);
}

}  // namespace
}  // namespace quill
