#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace quill::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(PhysicsStep, TheFirstColliderMadeInsideAHookLeavesThatHookRunningOnce) {
    World world;
    int runs = 0;
    world.AddHook(FramePhase::Update, 0, [&] {
        if (++runs == 1) MakeBox("made", "Wall", {0, 0, 3}, {1, 1, 1});  // makes the physics world
    });
    world.Step(kFrame);
    EXPECT_EQ(runs, 1);
    world.Step(kFrame);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(PhysicsWorld::Of(world).StepCount(), 2u);       // the new step hook ran in frame 2
}

// Moves its object in FixedUpdate: the step right after sees the new position.
class Mover : public Component {
    QUILL_COMPONENT(Mover)
public:
    void FixedUpdate() override { GetTransform()->Translate({0, 0, 0.5f}, Space::World); }
};

TEST(PhysicsStep, RunsAfterFixedUpdateOncePerFixedStepAndNotWhileTimeStands) {
    World world;
    SceneObject* zone = MakeBox("zone", "Item", {0, 0, 0.75f}, {1, 1, 0.5f}, {}, true);
    auto* counter = zone->AddComponent<TriggerCounter>();
    SceneObject* body = MakeCapsule("body", {0, 0, -1.0f}, 0.25f, 0.5f, true);
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    body->AddComponent<Mover>();
    world.Step(kFrame);  // starts the components; steps at z = -0.5 and z = 0 miss the zone
    EXPECT_EQ(PhysicsWorld::Of(world).StepCount(), 2u);
    EXPECT_EQ(counter->Of("body").enter, 0);
    world.Step(kFrame);  // z = 0.5 overlaps (enter), z = 1.0 overlaps (stay)
    EXPECT_EQ(counter->Of("body"), (TriggerCounter::Counts{1, 1, 0}));

    world.Clock().timeScale = 0;
    world.RunFrames(5, kFrame);
    EXPECT_EQ(PhysicsWorld::Of(world).StepCount(), 4u);
    EXPECT_EQ(counter->Of("body"), (TriggerCounter::Counts{1, 1, 0}));
    world.Clock().timeScale = 1;
    world.Step(kFrame);  // z = 1.5 and 2.0: gone
    EXPECT_EQ(counter->Of("body").exit, 1);
}

}  // namespace
}  // namespace quill::test
