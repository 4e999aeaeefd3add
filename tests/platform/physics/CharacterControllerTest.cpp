#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsScene.h"

namespace quill::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(CharacterController, PushedIntoAWallItStopsAndSlidesAlongIt) {
    World world;
    MakeBox("wall", "Wall", {0, 1, 3}, {40, 4, 1});           // face at z = 2.5
    SceneObject* runner = MakeCharacter("runner", {0, 1, 0});
    auto* controller = runner->GetComponent<CharacterController>();

    // Diagonally into the wall: the z part is stopped, the x part goes on.
    unsigned flags = 0;
    for (int i = 0; i < 30; ++i) flags |= controller->Move(Vector3(1, 0, 1).Normalized() * 0.2f);
    const Vector3 p = runner->GetTransform()->Position();
    EXPECT_NEAR(p.z, 2.5f - 0.5f - controller->SkinWidth(), 0.02f);
    EXPECT_GT(p.x, 3.0f);                                     // slid well along the wall
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_FALSE(controller->IsGrounded());

    // Straight into it: no progress at all, and never through it.
    const Vector3 before = runner->GetTransform()->Position();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(controller->Move({0, 0, 1.0f}), kCollidedSides);
    EXPECT_NEAR((runner->GetTransform()->Position() - before).Magnitude(), 0.0f, 0.02f);

    // A step far larger than the wall is thick still stops in front of it.
    runner->GetTransform()->SetPosition({0, 1, -5});
    controller->Move({0, 0, 50});
    EXPECT_LT(runner->GetTransform()->Position().z, 2.0f);
}

TEST(CharacterController, LandsOnTheFloorAndSaysItIsGrounded) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* jumper = MakeCharacter("jumper", {0, 3, 0});
    auto* controller = jumper->GetComponent<CharacterController>();

    EXPECT_EQ(controller->Move({0, -0.5f, 0}), kCollidedNone);
    EXPECT_FALSE(controller->IsGrounded());
    world.Step(kFrame);
    EXPECT_EQ(controller->Move({0.2f, -5, 0}), kCollidedBelow);
    EXPECT_TRUE(controller->IsGrounded());
    const Vector3 p = jumper->GetTransform()->Position();
    EXPECT_NEAR(p.y, 1.0f + controller->SkinWidth(), 0.02f);  // capsule bottom on the floor
    EXPECT_NEAR(p.x, 0.2f, 0.02f);                            // the sideways part is kept
    EXPECT_NEAR(controller->Velocity().y * kFrame, -(1.5f - controller->SkinWidth()), 0.03f);  // from 2.5

    // Running along the floor touches nothing; running into the ceiling touches above.
    EXPECT_EQ(controller->Move({1, 0, 0}), kCollidedNone);
    MakeBox("ceiling", "Wall", {0, 3.5f, 0}, {20, 1, 20});
    EXPECT_EQ(controller->Move({0, 2, 0}), kCollidedAbove);
    EXPECT_NEAR(jumper->GetTransform()->Position().y, 2.0f - controller->SkinWidth(), 0.03f);
}

TEST(CharacterController, WalksUpAGentleRampButNotASteepOne) {
    struct Case {
        float angle;
        bool climbs;
    };
    for (const Case c : {Case{20, true}, Case{70, false}}) {
        World world;
        // A slab 12 long tilted about x, rising towards +z; its top surface starts at the origin.
        const float a = c.angle * Mathf::Deg2Rad;
        MakeBox("ramp", "Field", {0, 6 * std::sin(a) - 0.25f * std::cos(a), 0.25f * std::sin(a) + 6 * std::cos(a)},
                {10, 0.5f, 12}, {-c.angle, 0, 0});
        SceneObject* walker = MakeCharacter("walker", {0, 1.5f, -2});  // its feet 0.5 above
        auto* controller = walker->GetComponent<CharacterController>();
        for (int i = 0; i < 80; ++i) controller->Move({0, 0, 0.1f});
        const float y = walker->GetTransform()->Position().y;
        if (c.climbs) {
            EXPECT_GT(y, 3.0f) << c.angle;
        } else {
            EXPECT_LT(y, 1.6f) << c.angle;
        }
    }
}

TEST(CharacterController, ComingDownOnTheEdgeOfABoxItSlipsOffInsteadOfHangingThere) {
    World world;
    MakeBox("step", "Wall", {-2.5f, -0.5f, 0}, {5, 1, 4});     // top at y = 0, edge at x = 0
    MakeBox("floor", "Field", {0, -2.5f, 0}, {20, 1, 20});     // top at y = -2
    // The capsule's axis 0.3 past the edge: its lower cap meets the edge on the way down.
    SceneObject* faller = MakeCharacter("faller", {0.3f, 3, 0});
    auto* controller = faller->GetComponent<CharacterController>();
    for (int i = 0; i < 60; ++i) controller->Move({0, -0.2f, 0});
    const Vector3 p = faller->GetTransform()->Position();
    EXPECT_NEAR(p.y, -2 + 1 + controller->SkinWidth(), 0.03f);  // down on the floor ...
    EXPECT_GE(p.x, 0.5f - 0.02f);                                // ... clear of the step
    EXPECT_TRUE(controller->IsGrounded());
}

TEST(CharacterController, PassesThroughTriggersItsOwnPartsAndExcludedLayers) {
    World world;
    MakeBox("coin", "Item", {0, 1, 2}, {1, 1, 1}, {}, true);
    SceneObject* npc = MakeCharacter("npc", {0, 1, 5}, "Npc");  // Player and Npc do not collide
    SceneObject* runner = MakeCharacter("runner", {0, 1, 0});
    // A solid part of its own below it, such as a model's collider, does not block it.
    SceneObject* model = SceneObject::Create("model", runner->GetTransform());
    model->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    model->GetTransform()->SetLocalPosition({0, 0, 0.6f});
    MakeBox("wall", "Wall", {0, 1, 10}, {4, 4, 1});           // face at z = 9.5

    auto* controller = runner->GetComponent<CharacterController>();
    for (int i = 0; i < 100; ++i) controller->Move({0, 0, 0.2f});
    // Only the wall stops it; its own model reaches 0.6 + 0.5 ahead of it.
    EXPECT_NEAR(runner->GetTransform()->Position().z, 9.5f - 0.5f - controller->SkinWidth(), 0.02f);
    (void)npc;
}

TEST(CharacterController, ADisabledControllerDoesNotMoveAndIsNotInTheWorld) {
    World world;
    SceneObject* runner = MakeCharacter("runner", {0, 1, 0});
    auto* controller = runner->GetComponent<CharacterController>();
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({0, 0, 5}), kCollidedNone);
    EXPECT_EQ(runner->GetTransform()->Position(), Vector3(0, 1, 0));
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}));
    controller->SetEnabled(true);
    controller->Move({0, 0, 5});
    EXPECT_EQ(runner->GetTransform()->Position(), Vector3(0, 1, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, controller);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST(CharacterController, StepsOutOfABoxItWasPutInto) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* runner = MakeCharacter("runner", {0, 0.8f, 0});  // 0.2 into the floor
    auto* controller = runner->GetComponent<CharacterController>();
    controller->Move({0.1f, 0, 0});
    EXPECT_GE(runner->GetTransform()->Position().y, 1.0f - 1e-3f);
    EXPECT_NEAR(runner->GetTransform()->Position().x, 0.1f, 0.02f);
}

// What each move asks of the world: one contact test when the capsule stands clear (more while
// it steps out of something), one sweep for a free run, one more for each slide; a ray counts
// once it reaches the world.
TEST(CharacterController, CountsTheQueriesOfEachMoveAndRay) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox("wall", "Wall", {0, 1, 3}, {40, 4, 1});           // face at z = 2.5
    SceneObject* runner = MakeCharacter("runner", {0, 1.05f, 0});
    auto* controller = runner->GetComponent<CharacterController>();
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    const auto since = [&](const PhysicsWorld::QueryCounts& before) {
        const PhysicsWorld::QueryCounts& now = physics.Queries();
        return std::array<uint64_t, 4>{now.moves - before.moves, now.stepOutTests - before.stepOutTests,
                                       now.sweeps - before.sweeps, now.rays - before.rays};
    };

    PhysicsWorld::QueryCounts before = physics.Queries();
    controller->Move({1, 0, 0});                              // along the floor, clear of all
    EXPECT_EQ(since(before), (std::array<uint64_t, 4>{1, 1, 1, 0}));

    before = physics.Queries();
    controller->Move(Vector3(1, 0, 1).Normalized() * 3.0f);   // into the wall, then along it
    EXPECT_EQ(since(before), (std::array<uint64_t, 4>{1, 1, 2, 0}));

    runner->GetTransform()->SetPosition({0, 0.8f, -5});       // 0.2 into the floor
    before = physics.Queries();
    controller->Move({0.1f, 0, 0});
    const std::array<uint64_t, 4> stepOut = since(before);
    EXPECT_EQ(stepOut[0], 1u);
    EXPECT_GE(stepOut[1], 2u) << "a test that found the floor, then one clear of it";

    before = physics.Queries();
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast({0, 5, -10}, Vector3::Down(), hit));
    EXPECT_FALSE(physics.Raycast({0, 5, -10}, Vector3::Zero(), hit)) << "no direction: never cast";
    EXPECT_EQ(since(before), (std::array<uint64_t, 4>{0, 0, 0, 1}));
}

// Turned and tilted boxes: the capsule put a little into a face steps out of it, one standing
// just clear of it stays exactly where it is, and one swept at it stops at the face.
TEST(CharacterController, MeetsTurnedAndTiltedBoxesAtTheirFaces) {
    for (const Vector3 euler : {Vector3{0, 30, 0}, Vector3{0, 45, 0}, Vector3{0, -70, 0}, Vector3{15, 30, 0},
                                Vector3{0, 20, -12}}) {
        SCOPED_TRACE(testing::Message() << "box turned " << euler.x << ", " << euler.y << ", " << euler.z);
        World world;
        SceneObject* block = MakeBox("block", "Wall", {0, 0, 0}, {6, 6, 6}, euler);
        SceneObject* runner = MakeCharacter("runner", {0, 20, 0});
        auto* controller = runner->GetComponent<CharacterController>();
        Transform* t = runner->GetTransform();
        const Vector3 n = block->GetTransform()->Rotation() * Vector3(1, 0, 0);  // a face's normal
        // The capsule (radius 0.5, segment 1) touches that face when its centre is this far out.
        const float touch = 3.0f + 0.5f + 0.5f * std::fabs(n.y);

        t->SetPosition(n * (touch - 0.03f));
        controller->Move(Vector3::Zero());
        EXPECT_GE(Vector3::Dot(t->Position(), n), touch - 1e-3f) << "stepped out";

        const Vector3 clear = n * (touch + 0.02f);
        t->SetPosition(clear);
        controller->Move(Vector3::Zero());
        EXPECT_EQ(t->Position(), clear) << "left alone";

        t->SetPosition(n * (touch + 1.0f));
        controller->Move(n * -2.0f);
        EXPECT_GE(Vector3::Dot(t->Position(), n), touch - 1e-3f) << "stopped at the face";
        EXPECT_LE(Vector3::Dot(t->Position(), n), touch + 0.05f) << "stopped at the face";
    }
}

}  // namespace
}  // namespace quill::test
