/*
 * Builds a small world in each test, casts rays into it and compares what is hit with distances
 * worked out by hand. The World is constructed first because MakeBox, MakeCharacter and
 * SceneObject::Create are not handed one. Box sizes are full extents, so a face lies half a size
 * in front of the centre. Many tests then change a pose, layer, flag or shape and cast again with
 * no step between, which makes the query itself responsible for picking up the change. Where a hit
 * is expected, ASSERT_TRUE usually guards the cast, since reading the result after a miss would
 * mean nothing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsScene.h"

namespace quill::test {
namespace {

// Used both to scale the runner's move and to step the world, so a speed of 6 gives 0.2 units a
// frame.
constexpr float kFrame = 1.0f / 30.0f;

// The forward ray of a running character: along its forward, turned 45 degrees down.
Vector3 ForwardDown(const Transform& t) { return Quaternion::AngleAxis(45, t.Right()) * t.Forward(); }

// The ray starts 1 above the floor and meets it 1 ahead, so the wall face at z = 5.5 comes first
// once the runner is past z = 4.5. At 0.2 a frame that takes about 23 of the 60 frames; the rest
// press the runner against the wall.
TEST(Raycast, FortyFiveDegreesDownFromARunnerSeesTheFloorThenTheWall) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {20, 1, 40});
    MakeBox("wall", "Wall", {0, 2, 6}, {6, 4, 1});           // front face at z = 5.5
    SceneObject* runner = MakeCharacter("runner", {0, 1, 0});
    auto* controller = runner->GetComponent<CharacterController>();

    // Holds a tag only when it differs from the last one, so 60 frames shrink to two entries.
    // Flickering between floor and wall would add more and fail the final comparison.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
        controller->Move(runner->GetTransform()->Forward() * (6.0f * kFrame));
        RaycastHit hit;
        // Read after Move and before Step: the cast must start from the pose the controller has
        // just written, and the distance check below needs that same origin.
        const Vector3 from = runner->GetTransform()->Position();
        // The reach of 1.5 is just beyond the 1.414 that the slanted ray needs to get to the
        // floor.
        if (Physics::Raycast(from, ForwardDown(*runner->GetTransform()), hit, 1.5f, LayerMask::kDefault)) {
            if (seen.empty() || seen.back() != hit.Tag()) seen.push_back(hit.Tag());
            if (hit.Tag() == "Wall") {
                EXPECT_EQ(hit.Object()->Name(), "wall");
                EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
                EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
                EXPECT_NEAR(hit.distance, (hit.point - from).Magnitude(), 1e-3f);
            } else {
                EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
                EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
                EXPECT_NEAR(hit.distance, std::sqrt(2.0f), 1e-3f);  // 1 down at 45 degrees
            }
        }
        world.Step(kFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Field", "Wall"}));
    // The runner stopped at the wall: radius and skin in front of its face.
    EXPECT_NEAR(runner->GetTransform()->Position().z, 5.5f - 0.5f - controller->SkinWidth(), 0.02f);
}

TEST(Raycast, LayerMasksChooseWhatTheRaySees) {
    World world;
    // The two boxes stand in line, with faces at z = 2.5 and z = 5.5. A mask that leaves out the
    // nearer one must let the ray through to the farther one, not merely report a miss.
    SceneObject* near = MakeBox("near", "Npc", {0, 0, 3}, {1, 1, 1});
    near->SetLayer(Layer("Npc"));
    MakeBox("far", "Wall", {0, 0, 6}, {1, 1, 1});

    struct Case {
        const char* label;
        int mask;
        const char* expected;  // nullptr: no hit
    };
    const Case cases[] = {
        {"everything", LayerMask::kEverything, "near"},
        {"default only", LayerMask::kDefault, "far"},
        {"npc only", LayerMask::GetMask({"Npc"}), "near"},
        {"all but npc and player", ~LayerMask::GetMask({"Npc", "Player"}), "far"},
        {"nothing", 0, nullptr},
        {"an unknown name adds nothing", LayerMask::GetMask({"NoSuchLayer"}), nullptr},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that the null collider checked after a miss cannot be
        // confused with a result left by the previous case.
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(any) << c.label;
            EXPECT_EQ(hit.collider, nullptr) << c.label;
        } else {
            ASSERT_TRUE(any) << c.label;
            EXPECT_EQ(hit.Object()->Name(), c.expected) << c.label;
        }
    }
}

TEST(Raycast, TriggersAreSkippedUnlessAsked) {
    World world;
    // The last argument makes the box a trigger. Its face at z = 1.5 is in front of the wall's at
    // 4.5, so hitting the wall by default proves the trigger was passed over.
    MakeBox("item", "Item", {0, 0, 2}, {1, 1, 1}, {}, true);
    MakeBox("wall", "Wall", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Tag(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::kEverything,
                                 QueryTriggers::Collide));
    EXPECT_EQ(hit.Tag(), "Item");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST(Raycast, SwitchedOffDeactivatedAndDestroyedCollidersAreNotHit) {
    World world;
    SceneObject* box = MakeBox("box", "Wall", {0, 0, 3}, {1, 1, 1});
    auto* collider = box->GetComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    // Each way of switching off is undone and checked before the next one, so a later miss can
    // only come from the change just made.
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->IsInWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    collider->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    // No frame runs between the destruction and the checks, so the collider has to leave the
    // physics world at once. Neither box nor collider is used after this.
    world.Destroy(box);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 0u);
}

TEST(Raycast, ShapesFollowTheirTransformWithScaleAndRotation) {
    World world;
    // A unit box stretched to 4 along x, then turned a quarter about y: 4 long along z.
    SceneObject* beam = MakeBox("beam", "Wall", {0, 0, 10}, {4, 1, 1}, {0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 8.0f, 1e-3f);
    // The turned beam reaches only 0.5 to either side, so a ray at x = 1 passes it.
    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}));     // only 1 wide across x

    // Moved and scaled between frames, without a physics step: queries see the new pose.
    beam->GetTransform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 18.0f, 1e-3f);
    // Scale applies before the quarter turn: local x = 8 becomes the length along z, giving a face
    // at 20 - 4 = 16, and local z = 3 becomes the width, so x = 1 now lies within 1.5 of the
    // centre.
    beam->GetTransform()->SetLocalScale({8, 1, 3});
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 16.0f, 1e-3f);

    // A child follows its parent.
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    child->AddComponent<SphereCollider>()->SetRadius(1);
    child->GetTransform()->SetLocalPosition({0, 5, 0});
    // Only the parent moves here. The child's centre becomes (0, 5, 4), and its radius of 1 puts
    // the surface at z = 3.
    parent->GetTransform()->SetPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Object(), child);
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f);
}

TEST(Raycast, DistanceLimitsAndRaysStartingInside) {
    World world;
    MakeBox("far", "Wall", {0, 0, 500}, {1, 1, 1});
    MakeBox("around", "Wall", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // The box around the origin is not hit from inside; the far one is, with no limit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Object()->Name(), "far");
    EXPECT_NEAR(hit.distance, 499.5f, 1e-2f);
    // The far face is 499.5 away, beyond this limit, and the surrounding box still does not count.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 400.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
    // From outside, the near box is hit on its face; a longer direction vector changes nothing.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 10}, hit, 10.0f));
    EXPECT_EQ(hit.Object()->Name(), "around");
    // From z = -5 to the face at z = -1. Distance is in world units, not in lengths of the
    // direction vector, which would give 0.4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST(Raycast, CapsulesSpheresAndHullsAreHitOnTheirSurface) {
    World world;
    MakeCapsule("capsule", {0, 0, 5}, 0.5f, 3.0f, false);     // upright: 1.5 up and down
    SceneObject* sphere = SceneObject::Create("sphere");
    sphere->GetTransform()->SetPosition({5, 0, 5});
    sphere->AddComponent<SphereCollider>()->SetRadius(1);
    SceneObject* hull = SceneObject::Create("hull");
    hull->GetTransform()->SetPosition({10, 0, 5});
    // The base triangle lies at z = -1, facing the ray, which puts it 4 from the origin.
    hull->AddComponent<MeshCollider>()->SetVertices({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}});
    SceneObject* cube = SceneObject::Create("cube");           // a mesh collider without vertices
    cube->GetTransform()->SetPosition({15, 0, 5});
    cube->AddComponent<MeshCollider>();

    struct Case {
        Vector3 origin;
        const char* expected;
        float distance;
    };
    // The capsule's upper cap is centred at y = 1, so a ray at y = 1.2 passes 0.2 above that
    // centre and enters sqrt(0.21) = 0.458 before z = 5, at about 4.54. At y = 1.8 it clears the
    // top at 1.5. The collider without vertices behaves as a unit cube, with its face at 4.5.
    const Case cases[] = {
        {{0, 1.2f, 0}, "capsule", 5.0f - std::sqrt(0.25f - 0.2f * 0.2f)},  // on the upper cap
        {{0, 1.8f, 0}, nullptr, 0},
        {{5, 0, 0}, "sphere", 4.0f},
        {{10, 0, 0}, "hull", 4.0f},
        {{15, 0, 0}, "cube", 4.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool any = Physics::Raycast(c.origin, {0, 0, 1}, hit, 20.0f);
        if (c.expected == nullptr) {
            EXPECT_FALSE(any);
            continue;
        }
        ASSERT_TRUE(any) << c.expected;
        EXPECT_EQ(hit.Object()->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.expected;
    }
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

// Changes one property at a time and queries straight away, with the transform untouched in the
// first half, so noticing moved transforms alone would not be enough.
TEST(Raycast, ChangesWithoutAMoveAreSeenByTheNextQuery) {
    World world;
    SceneObject* box = MakeBox("box", "Wall", {0, 0, 3}, {1, 1, 1});
    auto* collider = box->GetComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kDefault));

    box->SetLayer(Layer("Npc"));                              // layer only
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kDefault));
    // Back on the default layer, or the miss after the trigger change would prove nothing.
    box->SetLayer(0);
    collider->SetTrigger(true);                               // trigger flag only
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kDefault));
    collider->SetTrigger(false);
    collider->SetSize({1, 1, 3});                             // shape only: the face comes 1 nearer
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kDefault));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // Shifts the shape to z = 4 while the object stays at 3; with a half depth of 1.5 the face is
    // at 2.5.
    collider->SetCenter({0, 0, 1});                           // centre only
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kDefault));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // Something moved by hand, then a controller moves: both are where they were put.
    SceneObject* runner = MakeCharacter("runner", {5, 1, 0});
    // The centre offset and the enlarged size still apply: 6 + 1 - 1.5 = 5.5.
    box->GetTransform()->SetPosition({0, 0, 6});
    runner->GetComponent<CharacterController>()->Move({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::kDefault));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({5, 1, -5}, {0, 0, 1}, hit, 10, LayerMask::GetMask({"Player"})));
    // The runner moved from z = 0 to 1 and its radius is 0.5, so its front is at 0.5, which is 5.5
    // from z = -5.
    EXPECT_NEAR(hit.distance, 5.5f, 2e-3f);
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

TEST(Raycast, InstantiatedCopiesCollideAndTemplatesNever) {
    World world;
    auto crate = SceneObject::CreateTemplate("crate");
    crate->SetTag("Wall");
    crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    // This ray would run straight into a 2-unit cube at the origin if the template had a collider
    // in the world.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));  // a template is not in the world
    SceneObject* copy = world.Instantiate(*crate, {0, 0, 3}, Quaternion::Identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Object(), copy);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    // Only the copy is counted; the template is still alive here and adds nothing.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 1u);
}

TEST(Raycast, NonFiniteInputHitsNothingAndHarmsNothing) {
    World world;
    SceneObject* box = MakeBox("box", "Wall", {0, 0, 3}, {1, 1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, nan, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, inf}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nan));
    // A box sent to infinity stays where it was last seen until it comes back.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->GetTransform()->SetPosition({inf, 0, 0});
    // Frames are run so that the physics step meets the infinite pose as well, not just the next
    // query.
    world.RunFrames(2);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->GetTransform()->SetPosition({0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // A controller asked to move by NaN stays put.
    SceneObject* runner = MakeCharacter("runner", {5, 1, 0});
    EXPECT_EQ(runner->GetComponent<CharacterController>()->Move({nan, 0, 0}), kCollidedNone);
    EXPECT_EQ(runner->GetTransform()->Position(), Vector3(5, 1, 0));
    // A collider whose first pose is not finite joins the world once it has one.
    SceneObject* lost = MakeBox("lost", "Wall", {nan, 0, 0}, {1, 1, 1});
    // The ray covers x = -10 to -1, which keeps it short of the runner at x = 5, so the only thing
    // it could find is the lost box once that is placed at x = -5.
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 9.0f));
    lost->GetTransform()->SetPosition({-5, 0, 0});
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 9.0f));
    EXPECT_EQ(hit.Object(), lost);
}

}  // namespace
}  // namespace quill::test
