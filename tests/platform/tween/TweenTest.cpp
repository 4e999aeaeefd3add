/*
 * Checks single tweens from creation to completion or kill: easing, delays, loops, pausing, target
 * lifetime and the manager's settings. Creating a tween writes nothing to its target; stepping the
 * world advances it, while Restart and a completing Kill act at once, within the call. Tests
 * therefore make tweens, run a counted number of frames and compare the value with the share of
 * the duration that has passed. Callbacks record into locals captured by reference, which have to
 * live as long as the tween can still call them.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace quill {
namespace {

// Ten frames make one second, so a frame count below reads as tenths of a second at time scale 1.
constexpr float kFrame = 0.1f;

// A component with an opacity and a fill, like an image.
class Gauge : public Component {
    QUILL_COMPONENT(Gauge)
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float FillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
    // Read directly by the tests. Alpha starts empty and fill starts full, so a fade to 1 and a
    // fill to 0 each cover the whole range.
    float alpha = 0;
    float fill = 1;
};

// Makes a tween when it updates for the first time, as game code does.
class Mover : public Component {
    QUILL_COMPONENT(Mover)
public:
    void Update() override {
        // Update runs each frame. Without this guard every frame would add another move on the
        // same x, and the completion frame would no longer tell when the first one ended.
        if (made) return;
        made = true;
        Tweens::LocalMoveX(*GetTransform(), 3, 0.3f).SetEase(Ease::Linear).OnComplete([this] {
            completedAtFrame = Time::FrameCount();
        });
    }
    bool made = false;
    // Stays 0 until the completion callback stores the frame number, so 0 means the tween has not
    // finished.
    long long completedAtFrame = 0;
};

struct TweenTest : ::testing::Test {
    // Declaration order matters: the world is built before the box, and the box before the
    // reference to its transform.
    World world;
    SceneObject* box = SceneObject::Create("box");
    Transform& t = *box->GetTransform();
};

TEST_F(TweenTest, LinearMoveReachesItsEndOnTheFrameItsDurationIsUpAndCompletesOnce) {
    int completions = 0;
    Tween tween = Tweens::LocalMoveY(t, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-4);
    EXPECT_TRUE(tween.IsPlaying());
    // Nine frames in, at 0.9 s, the move is still short of its end; the tenth frame both writes
    // the final value and runs the callback.
    world.RunFrames(4, kFrame);
    EXPECT_EQ(completions, 0);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());  // killed once complete
    // Further frames after the end show that the callback does not run again.
    world.RunFrames(5, kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameTakesItsFirstStepOnTheNextFrame) {
    auto* mover = box->AddComponent<Mover>();
    world.Step(kFrame);  // Start + Update: the tween is made
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    world.Step(kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 1, 1e-4);
    // The tween made in frame 1 steps in frames 2, 3 and 4. Each step covers 0.1 / 0.3 of the way
    // to 3, which gives 1, 2 and 3.
    world.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3);
    EXPECT_EQ(mover->completedAtFrame, 4);  // made in frame 1, 0.3 s later
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndValuesAreExactWithAnyEase) {
    // No ease is set, so the default applies: 1 - (1 - 0.5)^2 = 0.75, and 0.75 * 4 = 3. This move
    // still has half a second to run when the loop below starts, which is why the loop measures z
    // and not x.
    Tweens::LocalMoveX(t, 4, 1.0f);
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 3, 1e-4);  // out-quad at half time: 0.75

    for (const Ease ease : {Ease::OutElastic, Ease::InOutSine, Ease::InBack, Ease::OutBounce}) {
        t.SetLocalPosition({});
        float highest = 0;
        // The callback refers to a variable of this iteration, so the tween has to be over before
        // the iteration ends. The ten frames below match its duration of 1 s.
        Tweens::LocalMoveZ(t, 1, 1.0f).SetEase(ease).OnUpdate([&] { highest = std::max(highest, t.LocalPosition().z); });
        world.RunFrames(10, kFrame);
        EXPECT_FLOAT_EQ(t.LocalPosition().z, 1) << static_cast<int>(ease);
        if (ease == Ease::OutElastic) {
            EXPECT_GT(highest, 1.05f);  // overshoots, then settles
        }
    }
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroRealTimeTweensDoNot) {
    auto* other = SceneObject::Create("other");
    Tween game = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Tween real = Tweens::LocalMoveX(*other->GetTransform(), 1, 0.5f).SetEase(Ease::Linear).SetRealTime();
    Time::SetTimeScale(0);
    // No game time passes in these frames, yet the real-time tween gets its full 0.5 s.
    world.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(other->GetTransform()->LocalPosition().x, 1);
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_FALSE(real.IsActive());
    Time::SetTimeScale(0.5f);
    // At half speed each frame adds 0.05 s of game time, so the ten frames give the 0.5 s the
    // waiting tween still needs.
    world.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompletingThem) {
    auto* other = SceneObject::Create("other");
    bool completed = false, killed = false;
    // Scale and rotation have the same transform as target, so destroying one object has to end
    // both. Only the kill callback may run, as the scale never reaches its end.
    Tween doomed = Tweens::Scale(t, 3, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Tween rotate = Tweens::Rotate(t, Vector3(0, 90, 0), 1.0f);
    Tween survivor = Tweens::MoveY(*other->GetTransform(), 1, 1.0f);
    world.RunFrames(3, kFrame);
    Destroy(box);
    world.Step(kFrame);  // the object goes at the end of this frame
    world.Step(kFrame);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_FALSE(rotate.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(survivor.IsPlaying());
    // Fifteen frames in all take the survivor past its 1 s, which shows that its neighbours'
    // removal did not disturb it.
    world.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(other->GetTransform()->Position().y, 1);
}

TEST_F(TweenTest, LoadingASceneKillsTheTweensOfTheObjectsItDestroys) {
    world.RegisterScene("Next", [] { SceneObject::Create("fresh"); });
    auto* keeper = SceneObject::Create("keeper");
    // Lets the keeper outlive the scene change, so its tween is the one that must go on. Only 0.2
    // s of its 1 s has passed at the checks, so it cannot have ended by itself.
    DontDestroyOnLoad(keeper);
    Tween gone = Tweens::MoveX(t, 5, 1.0f);
    Tween kept = Tweens::MoveX(*keeper->GetTransform(), 5, 1.0f);
    world.Step(kFrame);
    world.LoadSceneNow("Next");
    world.Step(kFrame);
    EXPECT_FALSE(gone.IsActive());
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayIsOver) {
    bool started = false;
    Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    world.RunFrames(3, kFrame);
    EXPECT_FALSE(started);
    t.SetLocalPosition({4, 0, 0});  // moved by something else while waiting
    // These two frames bring the time to 0.5 s. The delay is over, OnStart has run and the start
    // value 4 has been read, but no part of the move has been played.
    world.RunFrames(2, kFrame);
    EXPECT_TRUE(started);
    EXPECT_NEAR(t.LocalPosition().x, 4, 1e-4);
    // Half of the way from 4 to 10 is 7. A start value read at creation, when x was 0, would give
    // 5.
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 7, 1e-4);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountEveryStep) {
    // One row of the table below: the loop settings, the frames to run, then the expected
    // position, number of step callbacks and active state.
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float x;
        int steps;
        bool active;
    };
    // One loop lasts ten frames. Three restart loops over 30 frames end at 1 with three steps and
    // an inactive tween. Two yoyo loops over 15 frames have done one step and are half way back,
    // at 0.5. With -1 loops, 103 frames are ten finished loops and 0.3 s of the next; the eleventh
    // yoyo pass goes forward again, so both loop types show 0.3.
    const Case cases[] = {
        {LoopType::Restart, 3, 5, 0.5f, 0, true},
        {LoopType::Restart, 3, 15, 0.5f, 1, true},
        {LoopType::Restart, 3, 30, 1.0f, 3, false},
        {LoopType::Yoyo, 2, 15, 0.5f, 1, true},
        {LoopType::Yoyo, 2, 20, 0.0f, 2, false},  // back at the start after an even count
        {LoopType::Yoyo, 3, 30, 1.0f, 3, false},
        {LoopType::Yoyo, -1, 103, 0.3f, 10, true},  // for ever
        {LoopType::Restart, -1, 103, 0.3f, 10, true},
    };
    for (const Case& c : cases) {
        t.SetLocalPosition({});
        int steps = 0;
        Tween tween = Tweens::LocalMoveX(t, 1, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; });
        world.RunFrames(c.frames, kFrame);
        const std::string label = std::to_string(static_cast<int>(c.type)) + "x" + std::to_string(c.loops) +
                                  " after " + std::to_string(c.frames);
        EXPECT_NEAR(t.LocalPosition().x, c.x, 1e-3) << label;
        EXPECT_EQ(steps, c.steps) << label;
        EXPECT_EQ(tween.IsActive(), c.active) << label;
        // Needed between cases: an endless tween would go on writing x during the next case and
        // would count into a variable that no longer exists.
        tween.Kill();
    }
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    bool completed = false;
    int kills = 0;
    Tween tween = Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; })
                      .OnKill([&] { ++kills; });
    world.RunFrames(3, kFrame);
    tween.Kill();
    // The second call meets a tween that is already dead and must not run OnKill again.
    tween.Kill();
    world.RunFrames(3, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.3f, 1e-4);
    EXPECT_FALSE(completed);
    EXPECT_EQ(kills, 1);

    Tween second = Tweens::LocalMoveY(t, 2, 1.0f).OnComplete([&] { completed = true; });
    world.Step(kFrame);
    // Acts within the call: without another step y is at 2 and OnComplete has run. The flag was
    // still false after the first tween, so reusing it is sound.
    second.Kill(true);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 2);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    auto* other = SceneObject::Create("other");
    auto* gauge = box->AddComponent<Gauge>();
    Tween move = Tweens::MoveX(t, 1, 1.0f);
    Tween fade = Tweens::Fade(*gauge, 1, 1.0f);
    Tween elsewhere = Tweens::MoveX(*other->GetTransform(), 1, 1.0f);
    // Naming the component ends just the fade. Naming the object then reaches the tween on its
    // transform and returns 1, because the fade is already dead and is not counted twice.
    EXPECT_EQ(Tweens::Kill(*gauge), 1);
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(Tweens::Kill(*box), 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(World::Current().System<TweenManager>().ActiveCount(), 1u);
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayGoesOn) {
    Tween tween = Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    world.RunFrames(2, kFrame);
    tween.Pause();
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.2f, 1e-4);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The five paused frames do not count: 0.2 s before the pause and 0.8 s after it make up the
    // full second.
    world.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    t.SetLocalPosition({0, 5, 0});
    // Relative to the start, the end is 5 - 10 = -5; taken as absolute it would be -10. Eight
    // frames are one pass, so the next eight bring y back to 5.
    Tweens::LocalMoveY(t, -10, 0.8f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    world.RunFrames(8, kFrame);
    EXPECT_NEAR(t.LocalPosition().y, -5, 1e-4);
    world.RunFrames(8, kFrame);
    EXPECT_NEAR(t.LocalPosition().y, 5, 1e-4);
}

TEST_F(TweenTest, ScaleOfOneAxisLeavesTheOthers) {
    // The z scale starts at 0 while x and y hold 2, so a tween that wrote more than its own axis
    // would show in the exact comparison.
    t.SetLocalScale({2, 2, 0});
    Tweens::ScaleZ(t, 1, 0.5f).SetEase(Ease::OutElastic);
    world.RunFrames(5, kFrame);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 1));
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTurnsThroughTheEulerAngles) {
    // 270 degrees about y is the same orientation as -90. The short way goes backwards, so half
    // time is at -45 and not at 135.
    Tweens::Rotate(t, Vector3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, -45, 0)), 0, 0.05);
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, 270, 0)), 0, 0.05);

    t.SetRotation(Quaternion::Identity());
    // 720 degrees ends in the orientation it began with, so the short way would not move at all.
    // Turning through the angles gives 72 degrees after 0.1 s and 216 after 0.3 s.
    Tweens::LocalRotate(t, Vector3(0, 720, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    world.RunFrames(1, kFrame);
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 72, 0)), 0, 0.05);
    world.RunFrames(2, kFrame);
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 216, 0)), 0, 0.05);
}

TEST_F(TweenTest, JumpArcsOverAStraightLineAndLandsOnTheTarget) {
    t.SetPosition({0, 1, 0});
    bool landed = false;
    // After the end point come the height of the arc, 2, the number of jumps, 1, and the duration.
    Tweens::Jump(t, Vector3(4, 3, 8), 2, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    world.RunFrames(5, kFrame);
    // Half way along the line (2, 2, 4) plus the top of the arc.
    EXPECT_NEAR(Vector3::Distance(t.Position(), Vector3(2, 4, 4)), 0, 1e-3);
    world.RunFrames(5, kFrame);
    EXPECT_EQ(t.Position(), Vector3(4, 3, 8));
    EXPECT_TRUE(landed);

    // Two jumps touch the line half way and peak at a quarter.
    t.SetPosition({});
    Tweens::Jump(t, Vector3(0, 0, 4), 1, 2, 1.0f).SetEase(Ease::Linear);
    // At 0.2 s the first of two jumps, 0.5 s long, is at 0.4 of its length. The parabola 4 * p *
    // (1 - p) gives 0.96 of the height 1.
    world.RunFrames(2, kFrame);
    EXPECT_NEAR(t.Position().y, 4 * 0.4f * 0.6f, 1e-3);
    world.RunFrames(3, kFrame);
    EXPECT_NEAR(t.Position().y, 0, 1e-3);
    EXPECT_NEAR(t.Position().z, 2, 1e-3);
}

TEST_F(TweenTest, FadeAndFillDriveAnyComponentWithThoseProperties) {
    auto* gauge = box->AddComponent<Gauge>();
    Tweens::Fade(*gauge, 1, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear);
    Tweens::Fill(*gauge, 0, 1.0f).SetEase(Ease::Linear);
    // The fade has spent 0.2 s waiting and 0.2 s of its 0.5 s playing, which gives 0.4. The fill
    // has no delay and is down to 1 - 0.4 = 0.6.
    world.RunFrames(4, kFrame);
    EXPECT_NEAR(gauge->alpha, 0.4f, 1e-4);
    EXPECT_NEAR(gauge->fill, 0.6f, 1e-4);
    world.RunFrames(6, kFrame);
    EXPECT_FLOAT_EQ(gauge->alpha, 1);
    EXPECT_FLOAT_EQ(gauge->fill, 0);
}

TEST_F(TweenTest, ColourTweenThroughGetterAndSetter) {
    Color color{1, 0, 0, 1};
    // The getter supplies the colour to start from and the setter receives each blended one. Every
    // channel runs between 0 and 1, alpha included, so the changing ones meet at 0.5 half way.
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 1.0f).SetEase(Ease::Linear);
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(color.r, 0.5f, 1e-4);
    EXPECT_NEAR(color.b, 0.5f, 1e-4);
    EXPECT_NEAR(color.a, 0.5f, 1e-4);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstStep) {
    bool completed = false;
    Tweens::LocalMoveX(t, 3, 0).OnComplete([&] { completed = true; });
    // Even without a duration, creation leaves the value alone; the jump and the completion wait
    // for the step.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsGameTimeAndKillCancelsIt) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Adds 100 so that the total tells which call ran: 1 means just the first, 101 would mean
    // both.
    Tween cancelled = Tweens::DelayedCall(0.5f, [&] { calls += 100; });
    world.RunFrames(4, kFrame);
    cancelled.Kill();
    EXPECT_EQ(calls, 0);
    world.RunFrames(10, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // Declared outside the callback, which assigns it while the tweens are being stepped, so that
    // the handle outlives the callback.
    Tween next;
    Tween victim = Tweens::LocalMoveZ(t, 5, 10.0f);
    Tweens::LocalMoveX(t, 1, 0.2f).OnComplete([&] {
        victim.Kill();
        next = Tweens::LocalMoveY(t, 1, 0.2f).SetEase(Ease::Linear);
    });
    world.RunFrames(2, kFrame);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0);  // made during the pass: waits a frame
    // Made in frame 2, the new move steps in frames 3 and 4, which cover its 0.2 s.
    world.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 1);
}

TEST_F(TweenTest, AutoPlayOffMakesPausedTweens) {
    auto& manager = World::Current().System<TweenManager>();
    // Has to come before the tween is made. The three frames that follow are longer than its
    // duration, so a tween that played would already be at 1.
    manager.SetAutoPlay(false);
    Tween tween = Tweens::LocalMoveX(t, 1, 0.2f);
    world.RunFrames(3, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    tween.Play();
    world.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
}

TEST_F(TweenTest, RestartGoesBackToTheStartValue) {
    // Without SetAutoKill(false) the finished tween would be killed and its handle inactive,
    // leaving nothing to restart.
    Tween tween = Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    world.RunFrames(10, kFrame);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    // The start value is written back within the call, before any frame runs, and the tween then
    // plays on from there.
    tween.Restart();
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4);
}

}  // namespace
}  // namespace quill
