/*
 * Runs functions on worker threads and checks how their results come back. StartOnWorker delivers
 * to a subscriber on the main thread during a World step, while RunOnWorker gives a job that a
 * routine awaits and then reads with Take. WaitIdle fixes the timing without sleeping: it returns
 * when the pool has finished, and the step after it hands the results over. Where work must still
 * be unfinished, a promise serves as a gate that the test opens itself.
 */
#include "platform/reactive/WorkerScheduler.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/routine/RoutineRunner.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class Parser : public Component {
    QUILL_COMPONENT(Parser)
};

TEST(WorkerScheduler, RunsOffTheMainThreadAndDeliversOnItInTheNextFrame) {
    World world;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workedOn, deliveredOn;
    std::vector<int> got;
    bool completed = false;
    StartOnWorker([&workedOn] {
        workedOn = std::this_thread::get_id();
        return std::vector<int>{1, 2, 3};
    }).Subscribe([&](const std::vector<int>& v) {
        deliveredOn = std::this_thread::get_id();
        got = v;
    }, [&] { completed = true; });
    // With the work finished, a still empty got shows that delivery waits for the step and not
    // just for the worker.
    WorkerPool::Shared().WaitIdle();
    EXPECT_TRUE(got.empty());  // results are handed over in the frame loop only
    world.Step(kFrame);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(completed);
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_EQ(world.System<WorkerScheduler>().PendingCount(), 0u);
}

TEST(WorkerScheduler, AFailureArrivesAsAnErrorOnTheMainThread) {
    World world;
    std::string error;
    int values = 0;
    StartOnWorker([]() -> int { throw std::runtime_error("not JSON"); })
        .Subscribe(Observer<int>{[&](int) { ++values; }, nullptr, [&](std::exception_ptr e) {
                                     try {
                                         std::rethrow_exception(e);
                                     } catch (const std::exception& ex) {
                                         error = ex.what();
                                     }
                                 }});
    WorkerPool::Shared().WaitIdle();
    world.Step(kFrame);
    EXPECT_EQ(error, "not JSON");
    EXPECT_EQ(values, 0);
}

TEST(WorkerScheduler, ADisposedSubscriptionDropsTheResult) {
    World world;
    int heard = 0;
    const Subscription s = StartOnWorker([] {}).Subscribe([&] { ++heard; });
    s.Dispose();
    WorkerPool::Shared().WaitIdle();
    world.RunFrames(2);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(world.System<WorkerScheduler>().PendingCount(), 0u);
}

TEST(WorkerScheduler, ResultsOutliveAWorldThatEndedMeanwhile) {
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    {
        World world;
        // The gate holds the worker back until the World is destroyed, so the result is late on
        // each run and not just by chance.
        StartOnWorker([opened] {
            opened.wait();
            return 1;
        }).Subscribe([](int) { FAIL(); });
    }
    gate.set_value();
    WorkerPool::Shared().WaitIdle();  // the late result has nowhere to go and is dropped
    World next;
    // Asking for the scheduler makes sure this World has one, so a result that wrongly carried
    // over would be delivered by the step and hit FAIL.
    next.System<WorkerScheduler>();
    next.Step(kFrame);
}

// Adds up rows on a worker, then stores the sum and the frame in which the routine went on. rows,
// sum and frame are references used across the wait, so the caller's variables must outlive the
// routine.
Routine BuildOnWorker(const std::vector<int>& rows, std::shared_future<void> gate, int& sum, long long& frame) {
    auto job = RunOnWorker([&rows, gate] {
        gate.wait();
        int total = 0;
        for (int r : rows) total += r;  // reads the routine's data: the job keeps it alive
        return total;
    });
    co_await job.Wait();
    sum = job.Take();
    frame = Time::FrameCount();
}

TEST(WorkerScheduler, ARoutineWaitsFrameByFrameForItsJob) {
    World world;
    Parser* parser = SceneObject::Create("parse")->AddComponent<Parser>();
    const std::vector<int> rows{4, 5, 6};
    std::promise<void> gate;
    int sum = 0;
    long long frame = -1;
    const RoutineHandle handle = StartRoutine(*parser, BuildOnWorker(rows, gate.get_future().share(), sum, frame));
    world.RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    gate.set_value();
    WorkerPool::Shared().WaitIdle();
    world.Step(kFrame);
    EXPECT_EQ(sum, 15);
    // Frames 1 to 3 pass with the gate shut. The routine goes on in frame 4, the first step after
    // the job is done, with 4 + 5 + 6 = 15.
    EXPECT_EQ(frame, 4);
}

TEST(WorkerScheduler, AJobWaitsForItsWorkWhenItIsDropped) {
    std::atomic<int> finished{0};
    {
        auto job = RunOnWorker([&finished] {
            // volatile keeps the loop from being optimised away, so the job is likely still busy
            // when its handle leaves the scope.
            volatile long spin = 0;
            for (long i = 0; i < 2000000; ++i) spin = spin + 1;
            finished = 1;
        });
    }
    EXPECT_EQ(finished.load(), 1);
    auto failing = RunOnWorker([]() -> int { throw std::runtime_error("bad row"); });
    // No WaitIdle comes first: Take has to wait for the work itself before it can rethrow the
    // worker's exception.
    EXPECT_THROW(failing.Take(), std::runtime_error);
}

}  // namespace
}  // namespace quill
