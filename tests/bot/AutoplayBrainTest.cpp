/*
 * Puts hand-made views to the AutoplayBrain and checks the direction it answers, without a world
 * or physics. A view carries the field's bounds, the bot's own place, the others, the items and
 * the time. The brain remembers things between calls to Decide, such as its prey and where
 * characters were, so the tests that run over time keep one brain and move view.time forward
 * themselves, while unrelated cases take a new one.
 */
#include "bot/AutoplayBrain.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// The field is 40 by 40 around the origin, so a place at x = 19.5 is half a unit from its edge.
BotView Field(bool chaser, Vector2 self) {
    BotView view;
    view.isChaser = chaser;
    view.self.at = self;
    view.fieldMin = {-20, -20};
    view.fieldMax = {20, 20};
    return view;
}

BotCharacter At(int id, Vector2 at) {
    BotCharacter c;
    c.id = id;
    c.where.at = at;
    return c;
}

TEST(AutoplayBrain, AnEscaperRunsForItemsAndAwayFromChasers) {
    struct Case {
        const char* what;
        std::vector<Vector2> chasers;
        std::vector<Vector2> items;
        Vector2 self;
        Vector2 expected;     // the answer points within 45 degrees of this
    };
    const Case cases[] = {
        {"flees a chaser close on the right", {{2, 0}}, {}, {0, 0}, {-1, 0}},
        {"a far chaser does not stop it fetching a coin", {{15, 0}}, {{0, 6}}, {0, 0}, {0, 1}},
        {"skips the nearer coin a chaser guards", {{3, 1}}, {{3, 0}, {-6, 0}}, {0, 0}, {-1, 0}},
        {"does not run past a chaser to a coin behind it", {{4, 0.5f}}, {{9, 0}, {0, -8}}, {0, 0}, {-1, -1}},
        {"runs along the edge rather than off it", {{15, -1}}, {}, {19.5f, 0.5f}, {0, 1}},
        {"with nothing to do it drifts to the middle", {}, {}, {12, 0}, {-1, 0}},
        {"with nothing to fetch it keeps away from a far chaser", {{-14, 0}}, {}, {0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        // A new brain for each case, so that nothing remembered from the last one sways the
        // answer.
        AutoplayBrain brain;
        BotView view = Field(false, c.self);
        for (size_t i = 0; i < c.chasers.size(); ++i) view.chasers.push_back(At(static_cast<int>(i) + 1, c.chasers[i]));
        for (Vector2 item : c.items) view.items.push_back({item, 0});
        const Vector2 answer = brain.Decide(view);
        EXPECT_NEAR(answer.Magnitude(), 1.0f, 1e-4f) << c.what;
        // Both vectors have length 1, so the dot product is the cosine of the angle between them,
        // and 0.707 is that of 45 degrees. An expected way such as (-1, -1) is 1.41 long and has
        // to be normalized first.
        EXPECT_GT(Vector2::Dot(answer, c.expected.Normalized()), 0.707f)
            << c.what << ": answered (" << answer.x << ", " << answer.y << ")";
    }
}

TEST(AutoplayBrain, AChaserHuntsTheNearestEscaperItCanSee) {
    AutoplayBrain brain;
    BotView view = Field(true, {0, 0});
    // The distances are 3, 6 and 8. With the nearest one invisible, number 5 at distance 6 is the
    // prey to expect.
    view.escapers = {At(4, {-3, 0}), At(5, {0, 6}), At(6, {8, 0})};
    view.escapers[0].visible = false;  // invisible: not seen
    view.time = 0;
    Vector2 answer = brain.Decide(view);
    EXPECT_EQ(brain.Prey(), 5);
    EXPECT_GT(answer.y, 0.9f);

    // Prey 6 comes a little nearer than prey 5: not enough to switch ...
    view.time = 0.2;
    // 5.5 against 6 is nearer by half a unit only. Holding on to the prey here keeps the chaser
    // from swinging between two escapers at about the same distance.
    view.escapers[2].where.at = {5.5f, 0};
    brain.Decide(view);
    EXPECT_EQ(brain.Prey(), 5);
    // ... clearly nearer: it switches; a caught escaper is never chosen.
    view.time = 0.4;
    view.escapers[2].where.at = {3, 0};
    brain.Decide(view);
    EXPECT_EQ(brain.Prey(), 6);
    view.time = 0.6;
    // Number 6 is still the nearest at 3 units, so only its being out can send the chaser back to
    // number 5.
    view.escapers[2].out = true;
    brain.Decide(view);
    EXPECT_EQ(brain.Prey(), 5);
}

TEST(AutoplayBrain, AChaserFollowsItsPreyAlongTheEdgeRatherThanOffIt) {
    AutoplayBrain brain;
    BotView view = Field(true, {19.5f, 0});
    view.escapers = {At(3, {25, 4})};  // just off the ground's extent, up and to the right
    const Vector2 answer = brain.Decide(view);
    // The straight way to the prey is (5.5, 4), whose upward part is just 0.59 once normalized.
    // More than 0.9 means the answer was bent to run along the edge.
    EXPECT_GT(answer.y, 0.9f) << answer.x;
}

TEST(AutoplayBrain, AChaserAimsAheadOfAMovingEscaper) {
    AutoplayBrain brain;
    BotView view = Field(true, {0, 0});
    view.escapers = {At(2, {0, 5})};
    // This first call shows the brain where the escaper was; without it there would be no earlier
    // place to work out a speed from.
    brain.Decide(view);
    view.time = 0.2;
    view.escapers[0].where.at = {1, 5};  // running along +x at 5 units a second
    const Vector2 answer = brain.Decide(view);
    // Aiming straight at (1, 5) gives a ratio of 0.2. The answer must exceed 0.5, which at y = 5
    // means a point beyond x = 2.5.
    EXPECT_GT(answer.x / answer.y, 1.0f / 5.0f + 0.3f) << "aims right of the escaper's position";
}

TEST(AutoplayBrain, BreaksAwayWhenItsRunGetsNowhere) {
    AutoplayBrain brain;
    BotView view = Field(false, {0, 0});
    view.items = {{{0, 10}, 0}};
    Vector2 first;
    // The view's own position is never changed, so from the brain's side every answer it gives
    // fails to move it.
    for (int i = 0; i <= 10; ++i) {  // 2 s on the same spot, running
        view.time = i * 0.2;
        const Vector2 answer = brain.Decide(view);
        if (i == 0) first = answer;
    }
    EXPECT_TRUE(brain.BreakingAway(view.time));
    view.time += 0.2;
    // A negative dot product means more than 90 degrees away from the first answer.
    EXPECT_LT(Vector2::Dot(brain.Decide(view), first), 0.0f) << "turned well away from the blocked way";

    // Climbing in place is not being stuck.
    AutoplayBrain climber;
    // The view is otherwise the same, items included, so this flag is what makes the difference.
    // The new brain is needed because the time starts again at 0.
    view.selfCanMove = false;
    for (int i = 0; i <= 10; ++i) {
        view.time = i * 0.2;
        climber.Decide(view);
    }
    EXPECT_FALSE(climber.BreakingAway(view.time));
}

}  // namespace
}  // namespace quill
