// The round's clock: the timer texts, the start countdown, the half-time break, the end of a
// round by time, and comments — to the frame at 30 frames per second.
#include "RoundFixture.h"

#include <optional>

#include "round/CharacterStateType.h"
#include "services/StageService.h"

namespace quill {
namespace {

class RoundTimerTest : public RoundFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, because the lines after it already use scene.
        RoundFixture::SetUp();
        scene->Course().EscaperSpawnPoint({0, 0, 0});
        scene->Course().EscaperSpawnPoint({3, 0, 0});
        scene->Course().ChaserSpawnPoint({60, 0, 60});
        scene->Course().ChaserSpawnPoint({-60, 0, 60});
        // One chaser and one escaper. In an escape round the player is character 0 and the chaser
        // is character 1, the index that the tests pass to StateOf.
        scene->SetLineUp(1, 1);
    }
    InGameModel& Round() { return scene->Model(); }
};

// The text rounds the remaining time up to whole seconds. After frame 1 there are 44.97 s left and
// it still reads 00:45; after frame 1319 there are 31/30 s left and it reads 00:02; after frame
// 1349 a single frame is left and it reads 00:01.
TEST_F(RoundTimerTest, FortyFiveSecondRoundShowsItsTimeToTheFrame) {
    // The round is started directly here, not through StartRound, so that the text can be read
    // before the countdown begins.
    scene->Start(StartType::Escape);
    EXPECT_EQ(scene->View().TimerText(), "00:45");
    RunToCountdown();
    SkipCountdown();
    Frames(1);
    EXPECT_EQ(scene->View().TimerText(), "00:45");
    // 45 s are 1350 frames: frames 1321 to 1349 show 00:01, frame 1350 shows 00:00 and finishes.
    Frames(1318);
    EXPECT_EQ(scene->View().TimerText(), "00:02");
    // Two frames at once step over frame 1320, where exactly one second is left and rounding
    // decides the text, so nothing is asserted about that frame.
    Frames(2);
    EXPECT_EQ(scene->View().TimerText(), "00:01");
    Frames(28);
    EXPECT_EQ(scene->View().TimerText(), "00:01");
    EXPECT_FALSE(Round().IsFinishing());
    Frames(1);
    EXPECT_TRUE(Round().IsFinishing());
    EXPECT_EQ(scene->View().TimerText(), "00:00");
    EXPECT_EQ(Round().FinishType(), GameFinishType::TimeOver);
}

// Each figure stands for 30 frames, so the whole countdown takes 90. The checks sit on both sides
// of the changes: 29 frames still read "3", the 30th brings "2", frame 89 is still readying and
// frame 90 ends it.
TEST_F(RoundTimerTest, CountdownReadsThreeTwoOneAndReleasesTheChasersAtItsEnd) {
    StartRound(StartType::Escape);
    const int chaser = 1;
    EXPECT_EQ(scene->View().CountDownText(), "3");
    EXPECT_TRUE(Round().Readying.Value());
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::Normal);  // escapers run at once
    EXPECT_EQ(StateOf(chaser), CharacterStateType::Ready);
    Frames(29);
    EXPECT_EQ(scene->View().CountDownText(), "3");
    Frames(1);
    EXPECT_EQ(scene->View().CountDownText(), "2");
    Frames(30);
    EXPECT_EQ(scene->View().CountDownText(), "1");
    EXPECT_EQ(StateOf(chaser), CharacterStateType::Ready);
    Frames(29);
    EXPECT_TRUE(Round().Readying.Value());
    Frames(1);
    EXPECT_FALSE(Round().Readying.Value());
    EXPECT_EQ(scene->View().CountDownText(), "Run!");
    EXPECT_EQ(StateOf(chaser), CharacterStateType::Normal);
    // The full 45 s are still there when the countdown ends, so the countdown costs the round no
    // time.
    EXPECT_FLOAT_EQ(Round().GameTime.Value(), 45.0f);
    // The word shows for about 2.6 s: two more ticks, then a 0.6-s shrink.
    Frames(60 + 15);
    EXPECT_TRUE(scene->View().IsCountDownShown());
    Frames(5);
    EXPECT_FALSE(scene->View().IsCountDownShown());
}

// With no popup to wait for, IsHalfTime is already false again once the resume countdown runs. The
// last check makes sure that the round still gets to its result and does not hang in the break.
TEST_F(RoundTimerTest, WithoutPopupsTheBreakEndsAsSoonAsItBegins) {
    scene->Order().LimitTime = 40;
    scene->SetFlag("test_half_time", true);
    // The popups are taken away before the round starts, so the round never has them.
    scene->View().SetPopups(nullptr);   // a round without screens
    StartRound(StartType::Escape);
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Round().HasSetHalfTime; }, 40));
    ASSERT_TRUE(RunUntil([&] { return Round().IsHalfCountDown; }, 5));
    EXPECT_FALSE(Round().IsHalfTime);
    EXPECT_TRUE(RunUntil([&] { return scene->Messages().size() == 1; }, 40)) << "the round ends";
}

TEST_F(RoundTimerTest, HalfTimeCountdownStartsAtTwentyThreeSecondsAndThePopupOpensAtTwenty) {
    scene->Order().LimitTime = 40;
    scene->SetFlag("test_half_time", true);
    scene->OwnGimmicks();   // the half-time popup offers two of them
    StartRound(StartType::Escape);
    SkipCountdown();
    // 40 s down to 23 s is a wait of 17 s. HasSetHalfTime marks the start of the lead-in only;
    // IsHalfTime follows three seconds later, at 20 s.
    ASSERT_TRUE(RunUntil([&] { return Round().HasSetHalfTime; }, 40));
    // The timer moves in steps of 1/30 s, so it can pass the mark by up to one frame.
    EXPECT_NEAR(Round().GameTime.Value(), 23.0f, 1.0f / 30);
    EXPECT_FALSE(Round().IsHalfTime);
    ASSERT_TRUE(RunUntil([&] { return Round().IsHalfTime; }, 5));
    EXPECT_NEAR(Round().GameTime.Value(), 20.0f, 1.0f / 30 + 1e-4f);
    const float stopped = Round().GameTime.Value();
    const Vector3 standing = scene->Player()->GetTransform()->Position();
    Seconds(2);
    EXPECT_EQ(Round().GameTime.Value(), stopped);  // the timer stands during the popup
    EXPECT_EQ(scene->Player()->GetTransform()->Position(), standing);  // and so does everybody
    // Ending the break through the presenter stands in for a choice in the popup. The resume
    // countdown is on as soon as the call returns, with no frame in between.
    scene->Presenter().SetHalfTime(false);
    EXPECT_TRUE(Round().IsHalfCountDown);
    // The resume countdown takes 89 + 1 = 90 frames, or 3 s, and the timer keeps its stopped value
    // throughout.
    Frames(89);
    EXPECT_TRUE(Round().IsHalfCountDown);
    EXPECT_EQ(Round().GameTime.Value(), stopped);
    Frames(1);
    EXPECT_FALSE(Round().IsHalfCountDown);
    // The timer is compared one frame after the countdown has ended, when it has had a frame in
    // which to move.
    Frames(1);
    EXPECT_LT(Round().GameTime.Value(), stopped);
}

TEST_F(RoundTimerTest, PlayerChaserNeverGetsAHalfTimeBreak) {
    scene->Order().LimitTime = 20;
    scene->SetFlag("test_half_time", true);
    StartRound(StartType::Chase);
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Round().IsFinishing(); }, 25));
    EXPECT_FALSE(Round().HasSetHalfTime);
}

// The finish takes three steps: the timer runs out, one frame later the states turn to Win and
// Finish, and 60 frames after that the message goes out. The two seconds therefore count from the
// Win state, not from the frame where IsFinishing turned true.
TEST_F(RoundTimerTest, TimeOverWinsForAnEscaperAndAnnouncesTwoSecondsAfterTheFinish) {
    scene->Order().LimitTime = 5;
    StartRound(StartType::Escape);
    SkipCountdown();
    ASSERT_TRUE(RunUntil([&] { return Round().IsFinishing(); }, 10));
    Frames(1);  // the player's running state sees the finish on its next update
    EXPECT_EQ(Round().CurrentInGameState.Value(), InGameStateType::Win);
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::Finish);
    EXPECT_EQ(StateOf(1), CharacterStateType::Finish);
    Frames(59);
    EXPECT_TRUE(scene->Messages().empty());
    Frames(1);
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"Clear"});
}

TEST_F(RoundTimerTest, TimeOverWithEscapersLeftLosesForAChaser) {
    scene->Order().LimitTime = 5;
    StartRound(StartType::Chase);
    // The countdown is not skipped, so the wait covers 3 s of countdown, 5 s of round and 2 s
    // until the message, well within 20 s.
    ASSERT_TRUE(RunUntil([&] { return !scene->Messages().empty(); }, 20));
    EXPECT_EQ(Round().CurrentInGameState.Value(), InGameStateType::Lose);
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"GameOver"});
}

TEST_F(RoundTimerTest, ResultIsAnnouncedAtOnceWhenTheAdComesBeforeTheResult) {
    scene->Order().LimitTime = 3;
    scene->SetParam("show_ad_before_result", 1);
    StartRound(StartType::Escape);
    // The wait stops on the frame where the state becomes Win, and the message must already be
    // there, without the 60 frames that a round without this parameter takes.
    ASSERT_TRUE(RunUntil([&] { return Round().CurrentInGameState.Value() == InGameStateType::Win; }, 20));
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"Clear"});
}

// A climbing player never reaches the running state that would react to the finish, so the round
// stays in Play for 5 * 30 - 1 = 149 frames and the 150th forces the result. The message still
// follows two seconds later.
TEST_F(RoundTimerTest, TimeOverForcesTheFinishFiveSecondsLaterWhenThePlayerDoesNotRun) {
    scene->Order().LimitTime = 4;
    // The wall stands 2 units ahead of the spawn point. Escapers run during the countdown, so the
    // player is already climbing when it ends.
    scene->Course().WallOnGround({0, 0, 2}, {4, 60, 1});  // a climb that outlasts the round
    StartRound(StartType::Escape);
    SkipCountdown();
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::Climb);
    ASSERT_TRUE(RunUntil([&] { return Round().IsFinishing(); }, 10));
    Frames(5 * kFps - 1);
    EXPECT_EQ(Round().CurrentInGameState.Value(), InGameStateType::Play);
    Frames(1);
    EXPECT_EQ(Round().CurrentInGameState.Value(), InGameStateType::Win);
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::Climb);  // still on the wall
    Seconds(2);
    EXPECT_EQ(scene->Messages(), std::vector<std::string>{"Clear"});
}

TEST_F(RoundTimerTest, CommentWaitsForTheCountdownAndASecondOneRestartsFromZero) {
    StartRound(StartType::Escape);
    // A comment during the countdown is dropped, not queued: the test has to ask again after the
    // countdown to see one.
    scene->Presenter().ShowComment("Nice!");
    EXPECT_FALSE(scene->View().IsCommentShown());
    SkipCountdown();
    scene->Presenter().ShowComment("Nice!");
    EXPECT_TRUE(scene->View().IsCommentShown());
    // Six frames let the first comment grow, so that the scale of 0 after the second call proves a
    // restart.
    Frames(6);
    EXPECT_GT(scene->View().CommentTransform()->LocalScale().x, 0.3f);
    scene->Presenter().ShowComment("Great!");
    EXPECT_EQ(scene->View().CommentText(), "Great!");
    EXPECT_EQ(scene->View().CommentTransform()->LocalScale().x, 0.0f);
    // 1.85 s in all, counted from the second comment.
    Seconds(0.3 + 0.05 + 1 + 0.4 + 0.1);
    EXPECT_FALSE(scene->View().IsCommentShown());
}

// A missing stage order, a limit of 0 and a negative limit all fall back to 45 s, while 1 is
// already taken as it is. GameTime and DefaultGameTime must agree in every case.
TEST(InGameModelTest, ARoundWithoutAUsableLimitLastsFortyFiveSeconds) {
    struct Case {
        std::optional<int32_t> limit;  // the stage order's LimitTime; none: no stage order
        float seconds;
    };
    for (const Case& c : {Case{std::nullopt, 45}, Case{0, 45}, Case{-3, 45}, Case{40, 40}, Case{1, 1}}) {
        std::optional<StageOrderEntity> order;
        if (c.limit) {
            order.emplace();
            order->LimitTime = *c.limit;
        }
        const InGameModel model(order);
        // A failure prints the limit, or -999 for the case without a stage order.
        EXPECT_FLOAT_EQ(model.GameTime.Value(), c.seconds) << (c.limit ? *c.limit : -999);
        EXPECT_FLOAT_EQ(model.DefaultGameTime, c.seconds);
    }
}

}  // namespace
}  // namespace quill
