/*
 * Drives ReactiveProperty through subscribe, filter and set calls and compares what the callbacks
 * recorded with the expected sequence. A plain Subscribe first hands over the current value; after
 * that SetValue notifies on a change, and SetValueAndForceNotify on an equal value too. Callbacks
 * run inside the set call, so results are checked right after it, with no World or frame step
 * involved.
 */
#include "platform/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill {
namespace {

TEST(ReactiveProperty, GivesTheCurrentValueThenOnlyChanges) {
    ReactiveProperty<int> count(3);
    std::vector<int> seen;
    count.Subscribe([&](int v) { seen.push_back(v); });
    count.SetValue(3);  // equal: nobody hears it
    count.SetValue(4);
    count.SetValue(4);
    count.SetValue(0);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 0}));
    EXPECT_EQ(count.Value(), 0);
}

TEST(ReactiveProperty, ASkippingSubscriberHearsOnlyLaterChanges) {
    ReactiveProperty<std::string> state("Ready");
    std::vector<std::string> skipping, skipOne;
    state.SkipLatestValueOnSubscribe().Subscribe([&](const std::string& v) { skipping.push_back(v); });
    // Skip(1) swallows the one value handed over on subscribing, here "Ready", so on a property it
    // comes to the same as SkipLatestValueOnSubscribe.
    state.Skip(1).Subscribe([&](const std::string& v) { skipOne.push_back(v); });
    state.SetValue("Play");
    state.SetValueAndForceNotify("Play");  // forced: heard although equal
    EXPECT_EQ(skipping, (std::vector<std::string>{"Play", "Play"}));
    EXPECT_EQ(skipOne, skipping);
}

TEST(ReactiveProperty, NotifiesInSubscriptionOrderAndEachSeesTheValueThatWasSet) {
    ReactiveProperty<int> value(0);
    std::vector<std::string> log;
    value.Skip(1).Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        // Delivery is recursive: the inner call runs a2 and b2 before the outer one reaches the
        // second subscriber, so b hears 1 after 2 although the property already holds 2.
        if (v == 1) value.SetValue(2);  // a nested change is delivered as its own change
    });
    value.Skip(1).Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    value.SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(ReactiveProperty, FirstOnTheCurrentValueEndsRightAway) {
    ReactiveProperty<bool> readying(false);
    int heard = 0;
    // The current value false already passes the predicate, so the subscription has ended by the
    // time Subscribe returns it; the later false must not raise heard to 2.
    const Subscription s = readying.First([](bool v) { return !v; }).Subscribe([&] { ++heard; });
    readying.SetValue(true);
    readying.SetValue(false);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(s.IsDisposed());
    EXPECT_FALSE(readying.HasObservers());
}

TEST(ReactiveProperty, ACopyKeepsTheValueButNotTheSubscribers) {
    ReactiveProperty<int> original(7);
    int heard = 0;
    original.Skip(1).Subscribe([&] { ++heard; });
    ReactiveProperty<int> copy(original);
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_FALSE(copy.HasObservers());
    copy.SetValue(8);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(original.Value(), 7);
}

struct Score {
    explicit Score(int points) : points(points) {}  // no default value
    int points;
    bool operator==(const Score&) const = default;
};

TEST(ReactiveProperty, HoldsValuesWithoutADefault) {
    ReactiveProperty<Score> best(Score(3));
    std::vector<int> seen;
    best.Subscribe([&](const Score& s) { seen.push_back(s.points); });
    best.SetValue(Score(3));
    best.SetValue(Score(9));
    EXPECT_EQ(seen, (std::vector<int>{3, 9}));
}

TEST(ReactiveProperty, SubscriptionsOutliveTheProperty) {
    Subscription s;
    {
        ReactiveProperty<int> gone(1);
        s = gone.Subscribe([](int) {});
    }
    s.Dispose();  // nothing left to touch; must not crash
    EXPECT_TRUE(s.IsDisposed());
}

}  // namespace
}  // namespace quill
