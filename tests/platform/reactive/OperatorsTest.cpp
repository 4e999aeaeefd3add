/*
 * Pushes values by hand through operator chains and checks what comes out, when a chain ends and
 * what it lets go of. A subject delivers inside the call that raises the value, so most tests need
 * no world and can check results straight afterwards. The table test shares one helper and one
 * input across its cases. The throttle tests do step a world, because they depend on its clock.
 */
#include "platform/reactive/Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/reactive/Subject.h"

namespace quill {
namespace {

using Ints = std::vector<int>;

// Pushes `input` through `op` and returns what came out, and whether the chain completed.
struct Outcome {
    Ints out;
    bool completed = false;
};
// The source never completes here, so a completed outcome means the operator itself ended the
// chain. Input keeps coming after such an end, which also shows that nothing more gets through.
Outcome Through(const std::function<Observable<int>(Observable<int>)>& op, const Ints& input) {
    Subject<int> source;
    Outcome run;
    op(source.AsObservable()).Subscribe([&](int v) { run.out.push_back(v); }, [&] { run.completed = true; });
    for (int v : input) source.OnNext(v);
    return run;
}

TEST(Operators, FilterMapAndLimitAsTheGameUsesThem) {
    struct Case {
        const char* name;
        std::function<Observable<int>(Observable<int>)> op;
        Ints out;
        bool completed;
    };
    // The repeats and the final 1 tell similar operators apart. DistinctUntilChanged compares
    // neighbours only, so the last 1 passes again, while TakeWhile ends at the first 3 and never
    // sees it.
    const Ints input{1, 1, 2, 3, 3, 3, 4, 1};
    // A limit of zero or less completes without passing a value, but a Skip longer than the input
    // just stays silent and open.
    const Case cases[] = {
        {"Where", [](auto o) { return o.Where([](int v) { return v % 2 == 1; }); }, {1, 1, 3, 3, 3, 1}, false},
        {"Select", [](auto o) { return o.Select([](int v) { return v * 10; }); }, {10, 10, 20, 30, 30, 30, 40, 10}, false},
        {"DistinctUntilChanged", [](auto o) { return o.DistinctUntilChanged(); }, {1, 2, 3, 4, 1}, false},
        {"Skip 3", [](auto o) { return o.Skip(3); }, {3, 3, 3, 4, 1}, false},
        {"Skip more than there is", [](auto o) { return o.Skip(20); }, {}, false},
        {"Take 2", [](auto o) { return o.Take(2); }, {1, 1}, true},
        {"Take 0", [](auto o) { return o.Take(0); }, {}, true},
        {"Take negative", [](auto o) { return o.Take(-1); }, {}, true},
        {"First", [](auto o) { return o.First(); }, {1}, true},
        {"First matching", [](auto o) { return o.First([](int v) { return v > 2; }); }, {3}, true},
        {"TakeWhile", [](auto o) { return o.TakeWhile([](int v) { return v < 3; }); }, {1, 1, 2}, true},
        {"Where then Take counts what passes",
         [](auto o) { return o.Where([](int v) { return v == 3; }).Take(2); }, {3, 3}, true},
        {"Skip then Distinct", [](auto o) { return o.Skip(1).DistinctUntilChanged(); }, {1, 2, 3, 4, 1}, false},
    };
    for (const Case& c : cases) {
        const Outcome run = Through(c.op, input);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.completed, c.completed) << c.name;
    }
}

TEST(Operators, ACompletedChainLetsGoOfItsSource) {
    Subject<int> source;
    const Subscription s = source.Take(1).Subscribe([](int) {});
    EXPECT_TRUE(source.HasObservers());
    // Take(1) reaches its limit within this call, so the subject has lost its observer and the
    // subscription counts as disposed without anyone calling Dispose.
    source.OnNext(5);
    EXPECT_FALSE(source.HasObservers());
    EXPECT_TRUE(s.IsDisposed());
}

TEST(Operators, DisposingInsideADeliveryStopsThatSubscriberOnly) {
    Subject<int> source;
    std::vector<std::string> log;
    // Declared ahead of the assignment because the callback captures it by reference. Subscribing
    // delivers nothing, so it is set before the callback first runs.
    Subscription first;
    first = source.Subscribe([&](int v) {
        log.push_back("first " + std::to_string(v));
        // The callback goes on to use its captures after this, so disposing must not destroy it
        // while it is running.
        first.Dispose();
        source.Subscribe([&](int w) { log.push_back("late " + std::to_string(w)); });  // from the next value on
    });
    source.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1", "second 2", "late 2"}));
}

TEST(Operators, ASubjectCompletesItsSubscribersAndLaterOnes) {
    Subject<int> source;
    int completions = 0;
    source.Subscribe([](int) {}, [&] { ++completions; });
    source.OnCompleted();
    source.OnNext(1);
    // A subscriber that arrives after the end is completed at once and gets no value, which makes
    // the second completion.
    source.Subscribe([](int) { FAIL(); }, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
}

TEST(Operators, AnErrorWithoutHandlerIsRethrownWhereItWasRaised) {
    Subject<int> source;
    source.Subscribe([](int) {});
    // With no error handler the exception comes out of OnError itself, so the code that raises the
    // error has to be ready for it.
    EXPECT_THROW(source.OnError(std::make_exception_ptr(std::runtime_error("bad"))), std::runtime_error);
    Subject<int> handled;
    std::string message;
    // Only the error callback is set; this test sends neither a value nor a completion, so the two
    // null ones are not needed.
    handled.Subscribe(Observer<int>{nullptr, nullptr, [&](std::exception_ptr e) {
                                        try {
                                            std::rethrow_exception(e);
                                        } catch (const std::exception& ex) {
                                            message = ex.what();
                                        }
                                    }});
    handled.OnError(std::make_exception_ptr(std::runtime_error("bad")));
    EXPECT_EQ(message, "bad");
}

TEST(Operators, ThrottleFirstLetsOneValueThroughPerInterval) {
    World world;
    Subject<Unit> taps;
    int reacted = 0;
    // The window opens with a tap that passes, and dropped taps do not extend it. If they did, the
    // tap at 16 would hold back the one at 30, only 14 frames later.
    taps.ThrottleFirst(0.5).Subscribe([&] { ++reacted; });
    // Taps at frames 0, 1, 14, 15 (0.5 s), 16, 30 (1.0 s) of 1/30 s.
    for (int frame = 0; frame <= 30; ++frame) {
        if (frame == 0 || frame == 1 || frame == 14 || frame == 15 || frame == 16 || frame == 30) taps.OnNext({});
        world.Step(1.0f / 30);
    }
    EXPECT_EQ(reacted, 3);  // frames 0, 15 and 30
}

TEST(Operators, ThrottleFirstInRealTimeIgnoresAStoppedClock) {
    World world;
    Time::SetTimeScale(0);
    Subject<Unit> taps;
    int real = 0, game = 0;
    // Without a time kind the throttle runs on real time, whereas Timer defaults to game time.
    taps.ThrottleFirst(0.5).Subscribe([&] { ++real; });
    taps.ThrottleFirst(0.5, TimeKind::Game).Subscribe([&] { ++game; });
    // Real time lets through the taps of frames 0, 15, 30 and 45; the next would be frame 60, just
    // past the loop. Game time never gets half a second beyond the first tap.
    for (int frame = 0; frame < 60; ++frame) {
        taps.OnNext({});
        world.Step(1.0f / 30);
    }
    EXPECT_EQ(real, 4);  // every half second of real time
    EXPECT_EQ(game, 1);  // game time stands still
}

}  // namespace
}  // namespace quill
