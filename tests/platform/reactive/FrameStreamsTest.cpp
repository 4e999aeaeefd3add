/*
 * Steps a world frame by frame and checks in which frames the update streams and timers tick. The
 * fixture gives each test a fresh world and a log that component callbacks reach through a global
 * pointer. Most tests subscribe first, run a number of frames and then compare tick counts or
 * frame numbers. The expected frame numbers are the delay in seconds times 30.
 */
#include "platform/reactive/FrameStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/reactive/Timers.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Logger writes through this unchecked, so it must be set before a frame runs with a Logger in the
// world.
std::vector<std::string>* g_log = nullptr;

class Logger : public Component {
    QUILL_COMPONENT(Logger)
public:
    void Update() override { g_log->push_back("Update"); }
    void LateUpdate() override { g_log->push_back("LateUpdate"); }
};

class FrameStreamsTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // The tests compare absolute frame numbers, which relies on the count starting over with the
    // new world of each test.
    World world;
    std::vector<std::string> log;
};

TEST_F(FrameStreamsTest, TicksAfterTheComponentsOfTheirPhaseFromTheNextFrame) {
    SceneObject* object = SceneObject::Create("o");
    object->AddComponent<Logger>();
    world.Step(kFrame);
    log.clear();
    // The late stream is subscribed first yet ticks last, since the phase decides the order. Each
    // subscription counts its own ticks from 0.
    EveryLateUpdate().Subscribe([&](long long n) { log.push_back("late " + std::to_string(n)); }).AddTo(object);
    EveryUpdate().Subscribe([&](long long n) { log.push_back("update " + std::to_string(n)); }).AddTo(object);
    world.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "update 0", "LateUpdate", "late 0", "Update", "update 1",
                                             "LateUpdate", "late 1"}));
}

TEST_F(FrameStreamsTest, EndsWithItsObject) {
    SceneObject* object = SceneObject::Create("o");
    int ticks = 0;
    EveryUpdate().Subscribe([&] { ++ticks; }).AddTo(object);
    world.RunFrames(3);
    Destroy(object);
    world.RunFrames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(FrameStreamsTest, EveryFifthFrameWhileAFlagHolds) {
    bool playing = false;
    std::vector<long long> frames;
    // The condition is tested again on each frame. Frame 5 passes by while the flag is false, and
    // frames 8 to 20 then contribute 10, 15 and 20.
    EveryUpdate()
        .Where([&](long long) { return playing && Time::FrameCount() % 5 == 0; })
        .Subscribe([&] { frames.push_back(Time::FrameCount()); });
    world.RunFrames(7);
    playing = true;
    world.RunFrames(13);
    EXPECT_EQ(frames, (std::vector<long long>{10, 15, 20}));
}

// ---- Timers ---------------------------------------------------------------------------------

TEST_F(FrameStreamsTest, ATimerFiresOnceAfterItsDelayAndCompletes) {
    std::vector<long long> fired;
    bool completed = false;
    const Subscription s = Timer(1.0).Subscribe([&](long long) { fired.push_back(Time::FrameCount()); },
                                                [&] { completed = true; });
    // One second is 30 frames, so frame 29 must still be silent. The five frames run afterwards
    // would show a second firing.
    world.RunFrames(29);
    EXPECT_TRUE(fired.empty());
    world.RunFrames(5);
    EXPECT_EQ(fired, (std::vector<long long>{30}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(s.IsDisposed());
    EXPECT_EQ(world.System<TimerQueue>().ActiveCount(), 0u);
}

TEST_F(FrameStreamsTest, ADisposedTimerNeverFires) {
    int fired = 0;
    const Subscription s = Timer(0.5).Subscribe([&] { ++fired; });
    // The timer is due at frame 15 and is disposed after frame 5; the run goes on to frame 35,
    // well past the due time.
    world.RunFrames(5);
    s.Dispose();
    world.RunFrames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(FrameStreamsTest, GameTimersHoldWhileTimeStandsStillRealTimersRun) {
    int game = 0, real = 0;
    Timer(1.0).Subscribe([&] { ++game; });
    Timer(1.0, TimeKind::Real).Subscribe([&] { ++real; });
    Time::SetTimeScale(0);
    // Forty frames are 1.33 s of real time but no game time. Once the scale is back at 1, the game
    // timer still needs its full 30 frames.
    world.RunFrames(40);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    world.RunFrames(30);
    EXPECT_EQ(game, 1);
}

TEST_F(FrameStreamsTest, IntervalsKeepTheirScheduleWithoutDrift) {
    std::vector<long long> frames;
    Interval(1.0).Take(3).Subscribe([&] { frames.push_back(Time::FrameCount()); });
    std::vector<long long> warning;
    // The first argument is the delay to the first tick, the second the period after it: frame 15,
    // then 15 + 30 = 45. Take(2) cuts off the tick at 75.
    Timer(0.5, 1.0).Take(2).Subscribe([&] { warning.push_back(Time::FrameCount()); });
    world.RunFrames(120);
    EXPECT_EQ(frames, (std::vector<long long>{30, 60, 90}));
    EXPECT_EQ(warning, (std::vector<long long>{15, 45}));
}

TEST_F(FrameStreamsTest, AZeroPeriodTicksOncePerFrameAtMost) {
    int ticks = 0;
    // A zero period is due again at once, so catching up by adding the period until it passes the
    // present would never end.
    Interval(0).Subscribe([&] { ++ticks; });
    world.RunFrames(4);
    EXPECT_EQ(ticks, 4);
}

TEST_F(FrameStreamsTest, CountsOnlyTheTicksWhileAConditionHolds) {
    // Every 2 s, counting only ticks while playing, at most 2 times.
    bool playing = true;
    std::vector<long long> shown;
    // Where stands before Take, so a tick refused at frame 120 does not use up the limit and the
    // one at 180 becomes the second.
    Interval(2.0).Where([&](long long) { return playing; }).Take(2).Subscribe([&] {
        shown.push_back(Time::FrameCount());
    });
    world.RunFrames(61);  // tick at 2 s counts
    playing = false;
    world.RunFrames(60);  // tick at 4 s does not count
    playing = true;
    world.RunFrames(120);  // ticks at 6 s count, 8 s is past the limit
    EXPECT_EQ(shown, (std::vector<long long>{60, 180}));
    EXPECT_EQ(world.System<TimerQueue>().ActiveCount(), 0u);  // Take let go of the interval
}

TEST_F(FrameStreamsTest, NoTicksAtAllWithALimitOfZero) {
    int ticks = 0;
    // An interval of 0.1 s would tick about ten times in these 30 frames. A limit of zero must
    // also leave no timer behind in the queue.
    Interval(0.1).Where([](long long) { return true; }).Take(0).Subscribe([&] { ++ticks; });
    world.RunFrames(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(world.System<TimerQueue>().ActiveCount(), 0u);
}

}  // namespace
}  // namespace quill
