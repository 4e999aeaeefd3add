/*
 * Checks when a Subscription ends: by Dispose, with the scene object or component that AddTo binds
 * it to, with a CompositeDisposable, or once its source has given enough values. Subject,
 * ReactiveProperty and MessageBroker act as sources. A counter or log shows what was heard, and
 * HasObservers shows that the source has let go of the subscriber as well.
 */
#include "platform/reactive/Subscription.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/reactive/ReactiveProperty.h"

namespace quill {
namespace {

class Owner : public Component {
    QUILL_COMPONENT(Owner)
};

TEST(Subscription, DisposeRunsOnceAndAnEmptyOneIsHarmless) {
    int runs = 0;
    const Subscription s([&] { ++runs; });
    EXPECT_FALSE(s.IsDisposed());
    s.Dispose();
    s.Dispose();
    EXPECT_EQ(runs, 1);
    const Subscription empty;
    empty.Dispose();
    EXPECT_TRUE(empty.IsDisposed());
    EXPECT_FALSE(empty);
}

TEST(Subscription, BoundToAnObjectItEndsWhenTheObjectIsDestroyed) {
    World world;
    SceneObject* object = SceneObject::Create("presenter");
    // The component sits on the child while the test destroys the parent, so the subscription ends
    // only if destruction reaches down the hierarchy.
    Owner* owner = SceneObject::Create("child", object->GetTransform())->AddComponent<Owner>();
    ReactiveProperty<int> coins(0);
    int heard = 0;
    coins.Skip(1).Subscribe([&] { ++heard; }).AddTo(*owner);
    coins.SetValue(1);
    world.Step(1.0f / 30);
    Destroy(object);  // the parent takes the child along
    world.Step(1.0f / 30);
    coins.SetValue(2);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(coins.HasObservers());
}

TEST(Subscription, BindingToADestroyedObjectEndsAtOnce) {
    World world;
    const Ref<SceneObject> gone(SceneObject::Create("gone"));
    Destroy(gone.Get());
    Subject<int> source;
    const Subscription s = source.Subscribe([](int) { FAIL(); }).AddTo(gone.Get());  // reads empty
    source.OnNext(1);
    EXPECT_TRUE(s.IsDisposed());
    EXPECT_FALSE(source.HasObservers());
}

TEST(Subscription, EndingEarlyStopsListeningToTheObject) {
    World world;
    SceneObject* object = SceneObject::Create("long-lived");
    Subject<int> source;
    // Take(1) ends each of these at its first value, while the object they are bound to lives on;
    // its destruction below comes after they have ended.
    for (int i = 0; i < 100; ++i) source.Take(1).Subscribe([](int) {}).AddTo(object);
    source.OnNext(0);  // all hundred end here
    EXPECT_FALSE(source.HasObservers());
    int ended = 0;
    source.Subscribe([](int) {}, [&] { ++ended; }).AddTo(object);
    Destroy(object);
    source.OnNext(1);
    EXPECT_FALSE(source.HasObservers());
    EXPECT_EQ(ended, 0);  // ended by the object, not completed
}

TEST(CompositeDisposable, EndsItsSubscriptionsTogetherAndLaterOnesAtOnce) {
    Subject<int> source;
    int heard = 0;
    {
        CompositeDisposable group;
        source.Subscribe([&] { ++heard; }).AddTo(group);
        source.Subscribe([&] { ++heard; }).AddTo(group);
        EXPECT_EQ(group.Count(), 2u);
        source.OnNext(0);
        group.Clear();
        source.OnNext(0);
        // Two subscribers heard the first value, which gives 2; the value sent after Clear reached
        // neither.
        EXPECT_EQ(heard, 2);
        source.Subscribe([&] { ++heard; }).AddTo(group);  // still usable after Clear
        group.Dispose();
        EXPECT_TRUE(source.Subscribe([&] { ++heard; }).AddTo(group).IsDisposed());
        source.OnNext(0);
        EXPECT_EQ(heard, 2);
        source.Subscribe([&] { ++heard; }).AddTo(group);
    }
    CompositeDisposable outer;
    {
        CompositeDisposable scoped;
        source.Subscribe([&] { ++heard; }).AddTo(scoped);
    }  // destroyed with its holder
    // By now one group is disposed and the other destroyed, so a single subscriber left over from
    // either would raise heard above 2.
    source.OnNext(0);
    EXPECT_EQ(heard, 2);
}

TEST(MessageBroker, DeliversPublishedNamesToReceiversInOrder) {
    World world;
    SceneObject* flow = SceneObject::Create("flow");
    std::vector<std::string> log;
    auto& bus = MessageBroker::Default();
    bus.Receive().Where([](const std::string& m) { return m == "GameOver"; }).Subscribe([&] {
        log.push_back("game over");
    }).AddTo(flow);
    bus.Receive().Where([](const std::string& m) { return m == "Clear"; }).Subscribe([&] {
        log.push_back("clear");
    }).AddTo(flow);
    bus.Publish("Clear");
    bus.Publish("Other");
    bus.Publish("GameOver");
    Destroy(flow);
    bus.Publish("Clear");
    // The order is that of publishing, not of subscribing: the GameOver receiver was added first
    // but logs second. "Other" matches neither filter, and the last "Clear" comes after flow is
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "game over"}));
    EXPECT_FALSE(bus.HasReceivers());
}

}  // namespace
}  // namespace quill
