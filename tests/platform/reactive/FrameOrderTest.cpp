// The order in which one frame hands control to components, streams, timers, routines and tweens, and
// what a copied component gets of its streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Timers.h"
#include "platform/reactive/WorkerScheduler.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"

namespace quill {
namespace {

// Presenter checks this pointer before writing, so its callbacks also work in the copy test, which
// never sets it.
std::vector<std::string>* g_log = nullptr;

class Presenter : public Component {
    QUILL_COMPONENT(Presenter)
public:
    ReactiveProperty<int> coins{0};
    Subject<Unit> onHide;
    CompositeDisposable streams;
    void Update() override {
        if (g_log != nullptr) g_log->push_back("Update");
    }
    void LateUpdate() override {
        if (g_log != nullptr) g_log->push_back("LateUpdate");
    }
};

// The first resume only arms the wait; the log entry comes when a later frame resumes the routine.
Routine NextFrameThenLog(std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("routine");
}

TEST(FrameOrder, ComponentsThenWorkerResultsStreamsTimersRoutinesTweensThenLateStreams) {
    World world;
    std::vector<std::string> log;
    g_log = &log;
    SceneObject* object = SceneObject::Create("presenter");
    Presenter* presenter = object->AddComponent<Presenter>();
    // One whole frame runs first and its entries are thrown away, so the expected list below holds
    // a single frame.
    world.Step(1.0f / 30);
    log.clear();
    // The sources are set up in an order unlike the expected one: the routine comes first here but
    // fifth in the log. The result therefore shows the frame's phases, not the order of
    // registration.
    StartRoutine(*presenter, NextFrameThenLog(log));
    Timer(0).Subscribe([&] { log.push_back("timer"); }).AddTo(object);
    EveryLateUpdate().First().Subscribe([&] { log.push_back("late stream"); }).AddTo(object);
    EveryUpdate().First().Subscribe([&] { log.push_back("stream"); }).AddTo(object);
    StartOnWorker([] { return 1; }).Subscribe([&] { log.push_back("worker"); }).AddTo(object);
    float tweened = 0;
    Tweens::To([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 1.0f)
        .OnUpdate([&] { log.push_back("tween"); });
    // Without this wait the worker might still be busy when the frame runs, and its entry could be
    // missing from the log.
    WorkerPool::Shared().WaitIdle();
    world.Step(1.0f / 30);
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "worker", "stream", "timer", "routine", "tween", "LateUpdate",
                                             "late stream"}));
}

TEST(FrameOrder, ACopiedComponentHasItsOwnStreams) {
    World world;
    SceneObject* original = SceneObject::Create("popup");
    Presenter* source = original->AddComponent<Presenter>();
    source->coins.SetValue(5);
    int heard = 0;
    // A property sends its current value on subscribing, and Skip(1) drops that 5, so only later
    // changes count.
    source->coins.Skip(1).Subscribe([&] { ++heard; }).AddTo(source->streams);
    source->onHide.Subscribe([&] { ++heard; }).AddTo(source->streams);

    Presenter* copy = Instantiate(*original)->GetComponent<Presenter>();
    EXPECT_EQ(copy->coins.Value(), 5);
    copy->coins.SetValue(6);
    copy->onHide.OnNext({});
    // If the copy shared the source's subscriptions, this would end them and the 7 set below would
    // go unheard, leaving the count at 0.
    copy->streams.Dispose();
    EXPECT_EQ(heard, 0);
    source->coins.SetValue(7);
    EXPECT_EQ(heard, 1);  // the original's streams are untouched by the copy
}

}  // namespace
}  // namespace quill
