/*
 * Starts coroutines on components and follows them through a log of labels with frame numbers.
 * StartRoutine runs the body up to its first wait before it returns; from then on World steps
 * resume it until it ends, fails or is stopped. The tests cover waits for frames, seconds,
 * conditions, child routines and handles, then the ways a routine is stopped and what is freed.
 * The routines take their Trace by reference, so the log must outlive whatever still writes to it.
 */
#include "platform/routine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/routine/RoutineRunner.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class Host : public Component {
    QUILL_COMPONENT(Host)
};

// Logs "<label>:<frame>" at every step so tests can read when a routine ran.
struct Trace {
    std::vector<std::string> lines;
    // The frame number is read at the moment of the call, so a line tells both order and time:
    // "step:2" was written in frame 2.
    void Mark(const std::string& label) { lines.push_back(label + ":" + std::to_string(Time::FrameCount())); }
};

// Writes frames + 2 lines over as many waits as frames says: "end" shares the frame of the last
// "step".
Routine Steps(Trace& trace, int frames) {
    trace.Mark("begin");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        trace.Mark("step");
    }
    trace.Mark("end");
}

// world comes first because the object is created in it. trace comes last and is destroyed before
// the world, so a routine that logs from a destructor must be over before the test ends.
class RoutineTest : public ::testing::Test {
protected:
    World world;
    SceneObject* object = SceneObject::Create("host");
    Host* host = object->AddComponent<Host>();
    Trace trace;
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    world.Step(kFrame);  // frame 1
    const RoutineHandle handle = StartRoutine(*host, Steps(trace, 2));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin:1"}));
    EXPECT_TRUE(handle.IsRunning());
    world.RunFrames(3);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin:1", "step:2", "step:3", "end:3"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(handle.Failed());
    EXPECT_EQ(world.System<RoutineRunner>().RunningCount(), 0u);
}

class StartsInUpdate : public Component {
    QUILL_COMPONENT(StartsInUpdate)
public:
    Trace* trace = nullptr;
    bool started = false;
    void Update() override {
        // Without the flag each frame would start another routine and the log would hold more than
        // one "begin".
        if (started) return;
        started = true;
        StartRoutine(*this, Steps(*trace, 1));
    }
};

TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsForTheNextFrame) {
    object->AddComponent<StartsInUpdate>()->trace = &trace;
    world.RunFrames(2);
    // The start happens inside frame 1. Resuming in that same frame would log "step:1", so the
    // first wait has to reach into frame 2.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin:1", "step:2", "end:2"}));
}

Routine WaitSeconds(Trace& trace, double seconds, TimeKind clock) {
    co_await WaitForSeconds(seconds, clock);
    trace.Mark("done");
}

TEST_F(RoutineTest, GameTimeWaitsHoldWhileTimeIsStoppedRealTimeWaitsDoNot) {
    Trace real;
    StartRoutine(*host, WaitSeconds(trace, 1.0, TimeKind::Game));
    StartRoutine(*host, WaitSeconds(real, 1.0, TimeKind::Real));
    world.RunFrames(15);  // half a second
    // Both clocks have run 0.5 s of their 1.0 s here. The real clock needs 15 more frames and ends
    // in frame 30; the game clock stands still until frame 45, then takes its remaining 15 frames
    // and ends in frame 60.
    Time::SetTimeScale(0);
    world.RunFrames(30);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(real.lines, (std::vector<std::string>{"done:30"}));
    Time::SetTimeScale(1);
    world.RunFrames(15);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"done:60"}));
}

TEST_F(RoutineTest, SecondsWaitsLastAtLeastOneFrame) {
    const double waits[] = {0.0, -2.0, 1e-9};
    for (const double seconds : waits) {
        trace.lines.clear();
        const long long start = Time::FrameCount();
        StartRoutine(*host, WaitSeconds(trace, seconds, TimeKind::Game));
        EXPECT_TRUE(trace.lines.empty()) << seconds;
        world.Step(kFrame);
        EXPECT_EQ(trace.lines, (std::vector<std::string>{"done:" + std::to_string(start + 1)})) << seconds;
    }
}

// flag is a reference and the conditions capture it by reference, so the caller's variable is read
// anew at each check and must live as long as the wait. until picks between waiting for true and
// waiting for false.
Routine WaitFlag(Trace& trace, const bool& flag, bool until) {
    if (until) co_await WaitUntil([&] { return flag; });
    else co_await WaitWhile([&] { return flag; });
    trace.Mark("done");
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedAtOnceThenEveryFrame) {
    bool flag = true;
    StartRoutine(*host, WaitFlag(trace, flag, true));   // holds already: no wait at all
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"done:0"}));
    trace.lines.clear();
    StartRoutine(*host, WaitFlag(trace, flag, false));  // waits while the flag is up
    world.RunFrames(2);
    EXPECT_TRUE(trace.lines.empty());
    flag = false;
    world.Step(kFrame);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"done:3"}));
}

// A condition that captures by value, written as a named wait (the form Routine.h asks for).
Routine WaitForShared(Trace& trace, std::shared_ptr<bool> done) {
    WaitForCondition finished = WaitUntil([done] { return *done; });
    co_await finished;
    trace.Mark("done");
}

// The runner holds a waiting routine's condition, and with it the condition's captures, only
// until the wait is over; every capture is released exactly once.
TEST_F(RoutineTest, AConditionsCapturesAreHeldWhileItWaitsAndReleasedOnceAfterwards) {
    auto done = std::make_shared<bool>(false);
    StartRoutine(*host, WaitForShared(trace, done));
    world.RunFrames(2);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(done.use_count(), 3);  // this test, the routine's parameter, the held condition
    *done = true;
    world.Step(kFrame);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"done:3"}));
    EXPECT_EQ(done.use_count(), 1);  // the routine ended: condition and parameter are gone

    // Stopped while waiting (its owner goes): the same captures are released once.
    auto never = std::make_shared<bool>(false);
    StartRoutine(*host, WaitForShared(trace, never));
    EXPECT_EQ(never.use_count(), 3);
    Destroy(object);
    world.Step(kFrame);
    EXPECT_EQ(never.use_count(), 1);
}

Routine Child(Trace& trace, int frames) {
    trace.Mark("child");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    trace.Mark("child-end");
}

Routine Parent(Trace& trace, int childFrames) {
    trace.Mark("parent");
    co_await Child(trace, childFrames);
    trace.Mark("parent-after");
    co_await Child(trace, 0);  // ends at once: no frame is lost
    trace.Mark("parent-end");
}

TEST_F(RoutineTest, AwaitingAChildRunsItToItsEndAndGoesOnInTheSameFrame) {
    StartRoutine(*host, Parent(trace, 2));
    // The first child waits through frames 1 and 2. The rest of Parent, second child included,
    // then runs to its end within frame 2.
    world.RunFrames(2);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent:0", "child:0", "child-end:2", "parent-after:2", "child:2",
                                                     "child-end:2", "parent-end:2"}));
}

Routine WaitForHandle(Trace& trace, RoutineHandle other) {
    co_await other;
    trace.Mark(other.Failed() ? "failed" : "ended");
}

TEST_F(RoutineTest, AnotherRoutineCanWaitForAHandle) {
    const RoutineHandle first = StartRoutine(*host, Steps(trace, 3));
    StartRoutine(*host, WaitForHandle(trace, first));
    world.RunFrames(3);
    // Both routines share the log: as its last line, "ended:3" comes after "end:3" in the same
    // frame, so the waiting routine loses no frame.
    EXPECT_EQ(trace.lines.back(), "ended:3");
    trace.lines.clear();
    StartRoutine(*host, WaitForHandle(trace, first));  // already ended: goes on at once
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"ended:3"}));
}

TEST_F(RoutineTest, StopsWithItsOwnerNotWithADisabledComponent) {
    struct Case {
        const char* what;
        void (*act)(SceneObject&, Host&);
        bool keepsRunning;
    };
    const Case cases[] = {
        {"disable the component", [](SceneObject&, Host& h) { h.SetEnabled(false); }, true},
        {"deactivate the object", [](SceneObject& o, Host&) { o.SetActive(false); }, false},
        {"deactivate and reactivate", [](SceneObject& o, Host&) { o.SetActive(false); o.SetActive(true); }, false},
        {"destroy the object", [](SceneObject& o, Host&) { Destroy(&o); }, false},
        {"destroy the component", [](SceneObject&, Host& h) { Destroy(&h); }, false},
    };
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create(c.what);
        Host* h = o->AddComponent<Host>();
        Trace steps;
        const RoutineHandle handle = StartRoutine(*h, Steps(steps, 100));
        world.Step(kFrame);
        c.act(*o, *h);
        world.RunFrames(2);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning) << c.what;
        // One step gives 2 lines, "begin" and one "step". A routine that lives on adds a line in
        // each of the 2 later frames, making 4; a stopped one stays at 2, even when its object is
        // active again.
        EXPECT_EQ(steps.lines.size(), c.keepsRunning ? 4u : 2u) << c.what;
        StopRoutine(handle);  // `steps` goes out of scope
    }
}

TEST_F(RoutineTest, IsRefusedOnAnInactiveObject) {
    object->SetActive(false);
    const RoutineHandle handle = StartRoutine(*host, Steps(trace, 1));
    // The body is not entered at all, not even up to its first wait, and activating the object
    // later does not start it.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(trace.lines.empty());
    object->SetActive(true);
    world.RunFrames(2);
    EXPECT_TRUE(trace.lines.empty());
}

// Logs from its destructor, which makes visible when a routine's locals are freed.
struct Guard {
    Trace* trace;
    ~Guard() { trace->Mark("freed"); }
};

// self is null when the stop comes from outside. A routine that stops itself is not cut off in the
// middle of a step: "after-stop" is still logged, and its locals are freed at the following
// co_await, so "never" is not.
Routine Guarded(Trace& trace, RoutineHandle* self) {
    Guard guard{&trace};
    co_await NextFrame();
    if (self != nullptr) StopRoutine(*self);  // stops at the next wait
    trace.Mark("after-stop");
    co_await NextFrame();
    trace.Mark("never");
}

TEST_F(RoutineTest, StoppingFreesTheLocalsAndMayComeFromInside) {
    const RoutineHandle outside = StartRoutine(*host, Guarded(trace, nullptr));
    StopRoutine(outside);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"freed:0"}));
    trace.lines.clear();
    // Declared first so that its address can be passed in. The routine reads it in frame 1, when
    // StartRoutine has returned and the handle is assigned.
    RoutineHandle inside;
    inside = StartRoutine(*host, Guarded(trace, &inside));
    world.RunFrames(3);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"after-stop:1", "freed:1"}));
    EXPECT_FALSE(inside.IsRunning());
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwnersRoutines) {
    Host* other = SceneObject::Create("other")->AddComponent<Host>();
    Trace mine, theirs;
    StartRoutine(*host, Steps(mine, 5));
    StartRoutine(*host, Steps(mine, 5));
    const RoutineHandle kept = StartRoutine(*other, Steps(theirs, 5));
    StopAllRoutines(*host);
    world.Step(kFrame);
    // Equal counts with different meanings: mine holds "begin" twice, from two routines stopped
    // before their first step, theirs one "begin" and one "step".
    EXPECT_EQ(mine.lines.size(), 2u);
    EXPECT_EQ(theirs.lines.size(), 2u);
    EXPECT_TRUE(kept.IsRunning());
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItRuns) {
    const RoutineHandle parent = StartRoutine(*host, Parent(trace, 10));
    world.Step(kFrame);
    StopRoutine(parent);
    // 12 frames go beyond the child's 10, so a child left running would have logged "child-end" by
    // now.
    world.RunFrames(12);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent:0", "child:0"}));
    EXPECT_EQ(world.System<RoutineRunner>().RunningCount(), 0u);
}

// Throws after a wait, so the exception arises while the routine is being resumed and not inside
// StartRoutine.
Routine Throws(Trace& trace) {
    trace.Mark("throws");
    co_await NextFrame();
    throw std::runtime_error("no animator");
}

Routine CatchesChild(Trace& trace) {
    try {
        // The child's exception comes out of this co_await a frame after the try block was
        // entered; the block stays in force across the wait.
        co_await Throws(trace);
        trace.Mark("not-here");
    } catch (const std::runtime_error& e) {
        trace.Mark(std::string("caught ") + e.what());
    }
}

TEST_F(RoutineTest, AFailureEndsTheRoutineAndReachesADirectParent) {
    std::vector<std::string> reported;
    world.System<RoutineRunner>().SetErrorHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    StartRoutine(*host, CatchesChild(trace));
    const RoutineHandle alone = StartRoutine(*host, Throws(trace));
    world.RunFrames(2);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"throws:0", "throws:0", "caught no animator:1"}));
    EXPECT_TRUE(alone.Failed());
    EXPECT_EQ(reported, (std::vector<std::string>{"no animator"}));  // only the one nobody took
}

TEST_F(RoutineTest, ManyRoutinesResumeInStartOrder) {
    std::vector<int> order;
    // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps its
    // parameters, while captures would stay in the lambda object, which may be gone on resuming.
    auto tagged = [](std::vector<int>& out, int tag) -> Routine {
        co_await NextFrame();
        out.push_back(tag);
    };
    for (int i = 0; i < 5; ++i) StartRoutine(*host, tagged(order, i));
    world.Step(kFrame);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RoutineWorld, EndingTheWorldFreesWaitingRoutines) {
    // Declared outside the World's scope because the guard writes to it while the World is being
    // destroyed.
    Trace trace;
    {
        World world;
        Host* host = SceneObject::Create("host")->AddComponent<Host>();
        StartRoutine(*host, Guarded(trace, nullptr));
    }
    EXPECT_EQ(trace.lines.size(), 1u);  // the guard ran; nothing resumed
}

}  // namespace
}  // namespace quill
