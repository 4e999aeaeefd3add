/*
 * Plays sequences of tweens, gaps and callbacks in a world stepped by hand and checks values,
 * callback order and active state after known amounts of time. The fixture gives each test a new
 * world, one object whose transform the tweens drive, and a log that Note callbacks append to, so
 * their order can be compared as a list. Tests normally place their entries before the first step,
 * because a started sequence takes no more. Where the ease is linear, the time into a tween
 * divided by its duration gives the share of the way covered.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace quill {
namespace {

constexpr float kFrame = 0.1f;

struct SequenceTest : ::testing::Test {
    // Members are initialised in declaration order: the world comes up before the box is created,
    // and the box before t binds to its transform. Keep this order.
    World world;
    SceneObject* box = SceneObject::Create("box");
    Transform& t = *box->GetTransform();
    std::vector<std::string> log;
    // The text is captured by value so that it outlives this call; the log is reached through
    // this, so the callback is valid only as long as the fixture.
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksShareOneTimeLine) {
    Sequence seq = Tweens::NewSequence();
    // On the line the move takes 0 to 1.0 and the joined scale 0 to 0.5. The interval stretches
    // the end to 1.5, where "end" sits, and "half" goes to the absolute time 0.5 without moving
    // that end.
    seq.Append(Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::ScaleY(t, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .InsertCallback(0.5f, Note("half"));
    seq.OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 2);
    EXPECT_EQ(log, std::vector<std::string>{"half"});
    // Fifteen frames reach 1.5 s exactly, so "end" and the completion fall on the same step, the
    // entry on the line first.
    world.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ATweenOfTheSamePropertyStartsWhereThePreviousEnded) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(t, 3, 0.5f).SetEase(Ease::Linear));
    world.Step(0.3f);
    EXPECT_NEAR(t.LocalPosition().y, 0.6f, 1e-4);
    // At 0.6 s the second move is 0.1 s into its 0.5 s, so y is 1 + 2 * 0.2 = 1.4. It starts from
    // the 1 the first move ends at, not from the 0.6 last shown.
    world.Step(0.3f);  // passes the first end within one frame
    EXPECT_NEAR(t.LocalPosition().y, 1.4f, 1e-4);
    world.Step(0.3f);
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 3);
}

TEST_F(SequenceTest, OnlyTheSequencePlaysWhatItHolds) {
    Tween later = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Sequence seq = Tweens::NewSequence();
    seq.AppendInterval(1.0f).Append(later);
    // Left to itself the tween would be over after 0.5 s. Held by the sequence it has not moved
    // after 1.0 s, and 0.3 s later it is 0.3 / 0.5 = 0.6 of the way.
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-4);
    world.RunFrames(3, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.6f, 1e-4);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunTheCallbacksAgain) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear)).InsertCallback(0.5f, Note("half"));
    seq.SetLoops(2);
    // One whole pass and half of the second: x went back to 0 and is at 0.5 again, and "half" has
    // run at 0.5 s and at 1.5 s.
    world.RunFrames(15, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4);
    EXPECT_EQ(log.size(), 2u);
    world.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheLineBackwards) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 3, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"));
    seq.SetLoops(2, LoopType::Yoyo);
    // The line is 2 s long, so 2.5 s is 0.5 s into the way back, at line time 1.5. After 3.5 s the
    // line time is 0.5, inside the first move, and after 4 s it is 0.
    world.RunFrames(25, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 2, 1e-4);  // half way back through the second move
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4);
    world.RunFrames(5, kFrame);
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-4);
    EXPECT_EQ(log, std::vector<std::string>{"end"});  // callbacks run going forward only
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencesDelaysAndLoopsInside) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveZ(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo));
    Sequence outer = Tweens::NewSequence();
    outer.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f)).Append(inner);
    outer.SetDelay(0.5f);
    // The inner delay and move make 1.0 s and the two yoyo passes another 1.0 s. The outer
    // sequence's own delay is not part of its duration.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    world.RunFrames(10, kFrame);  // outer delay and inner delay are over
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
    world.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
    // At 2.2 s the nested sequence, begun at 1.5 s, is 0.2 s into its second pass: z = 1 - 0.2 /
    // 0.5 = 0.6.
    world.RunFrames(7, kFrame);
    EXPECT_NEAR(t.LocalPosition().z, 0.6f, 1e-4);  // on its way back
    world.RunFrames(3, kFrame);
    EXPECT_NEAR(t.LocalPosition().z, 0, 1e-4);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, EntriesThatCannotBeAddedAreIgnored) {
    Tween move = Tweens::LocalMoveX(t, 1, 1.0f);
    Sequence first = Tweens::NewSequence();
    first.Append(move);
    Sequence second = Tweens::NewSequence();
    // Refused in turn: a tween another sequence already holds, the sequence itself, and an empty
    // handle.
    second.Append(move).Append(second).Append(Tween());
    EXPECT_EQ(second.Line()->Count(), 0u);

    Tween started = Tweens::LocalMoveY(t, 1, 1.0f);
    world.Step(kFrame);
    second.Append(started);
    EXPECT_EQ(second.Line()->Count(), 0u);
    first.Append(Tweens::LocalMoveZ(t, 1, 1.0f));  // has started: takes nothing more
    EXPECT_EQ(first.Line()->Count(), 1u);

    Sequence holder = Tweens::NewSequence();
    Sequence nested = Tweens::NewSequence();
    holder.Append(nested);
    nested.Append(holder);  // no cycles: a nested sequence is closed
    EXPECT_EQ(nested.Line()->Count(), 0u);
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatItHolds) {
    Tween move = Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move"));
    Sequence seq = Tweens::NewSequence();
    seq.Append(move);
    world.RunFrames(3, kFrame);
    seq.Kill();
    // Runs well past the move's natural end, to show that x stays at 0.3 and that its completion
    // callback never comes.
    world.RunFrames(10, kFrame);
    EXPECT_FALSE(move.IsActive());
    EXPECT_NEAR(t.LocalPosition().x, 0.3f, 1e-4);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedDropsOutAndTheRestPlaysOn) {
    auto* other = SceneObject::Create("other");
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 1, 1.0f))
        .Join(Tweens::LocalMoveX(*other->GetTransform(), 1, 1.0f).SetEase(Ease::Linear))
        .OnComplete(Note("complete"));
    world.RunFrames(2, kFrame);
    Destroy(box);
    // The surviving move ends at 1.0 s and this runs to 1.2 s, so the sequence completes although
    // one of its children is gone.
    world.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(other->GetTransform()->LocalPosition().x, 1);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    Sequence seq = Tweens::NewSequence();
    // Prepending Y shifts X to 0.5, then the interval shifts both: Y plays from 0.2 to 0.7 and X
    // from 0.7 to 1.2. Seven frames therefore stop exactly between the two.
    seq.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Prepend(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.2f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.2f);
    world.RunFrames(7, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 1);
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-4);
    world.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
}

TEST_F(SequenceTest, RealTimeSequencePlaysAtTimeScaleZero) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 1, 0.5f)).AppendCallback(Note("done"));
    // Set on the sequence alone. The child follows the clock of the sequence that holds it, so the
    // move plays at time scale zero without a setting of its own.
    seq.SetRealTime();
    Time::SetTimeScale(0);
    world.RunFrames(5, kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, ASequenceOfCallbacksOnlyRunsThemOnItsFirstStep) {
    Sequence seq = Tweens::NewSequence();
    // Nothing here has a length, so both callbacks sit at time 0. A single step runs them in the
    // order they were added and ends the sequence.
    seq.AppendCallback(Note("a")).AppendCallback(Note("b"));
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace quill
