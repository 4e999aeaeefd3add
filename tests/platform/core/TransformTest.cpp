/*
 * Checks the rotation conventions and the transform hierarchy: Euler order and ranges, world and
 * local poses through parents, reparenting, path look-ups and the notices sent to pose watchers.
 * Geometry is compared within a small tolerance, but the yaw short cuts are compared bit by bit.
 * The hierarchy tests create their objects in a live World and read poses straight after setting
 * them, without a Step, so a pose must be up to date as soon as it is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/core/World.h"

namespace quill {
namespace {

// The tolerance applies to each axis by itself, so a failure shows which component is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, FollowsTheEngineConventions) {
    // Yaw 90 turns forward (+z) to the right (+x); pitch 90 looks down; roll turns right into up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    // Z first, then X, then Y.
    const Quaternion zxy = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                           Quaternion::AngleAxis(10, Vector3::Forward());
    // In a product the rightmost rotation acts first, so the roll of 10 comes before the pitch of
    // 20 and the yaw of 30. Euler takes them as x, y, z, hence (20, 30, 10).
    EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == zxy);
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {89, 10, 5}, {0, 180, 0}};
    for (const Vector3& deg : cases) {
        const Quaternion q = Quaternion::Euler(deg);
        // Compares rotations and not angles, since different angle triples can describe the same
        // rotation and the input triple need not come back.
        EXPECT_TRUE(Quaternion::Euler(q.EulerAngles()) == q) << deg.x << " " << deg.y << " " << deg.z;
        const Vector3 e = q.EulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    // Negative angles come back wrapped into the range from 0 up to but excluding 360: -90 reads
    // as 270.
    ExpectNear(Quaternion::Euler(0, -90, 0).EulerAngles(), {0, 270, 0});
}

// A plain == would treat 0.0 and -0.0 as equal; comparing the bytes tells them apart.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// The yaw-only short cuts give what the full Euler functions give, to the last bit (sign of
// zero included): keeping only a character's yaw must not drift from the full path.
TEST(Rotation, YawShortCutsMatchTheFullEulerFunctionsBitForBit) {
    const Quaternion cases[] = {Quaternion::Identity(),
                                Quaternion::Euler(10, 20, 30),
                                Quaternion::Euler(0, -90, 0),
                                Quaternion::Euler(90, 45, 0),    // gimbal lock
                                Quaternion::Euler(-90, 10, 20),  // gimbal lock the other way
                                Quaternion::Euler(0, 359.99f, 0),
                                {0, -0.0f, 0, -1},
                                {0.1f, 0.7f, -0.05f, 0.7f},     // not quite unit
                                Quaternion::LookRotation({-1, 0, -0.001f})};
    for (const Quaternion& q : cases) {
        EXPECT_TRUE(SameBits(q.EulerY(), q.EulerAngles().y)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
    // Includes both zeros, a negative angle, more than one full turn and a tiny angle, where a
    // short cut could differ in sign or rounding.
    for (const float yaw : {0.0f, -0.0f, 90.0f, -45.5f, 180.0f, 359.9f, 720.25f, 1e-7f}) {
        EXPECT_TRUE(SameBits(Quaternion::Yaw(yaw), Quaternion::Euler(0, yaw, 0))) << yaw;
    }
}

TEST(Rotation, LookRotationFacesTheDirection) {
    // The direction is not of unit length, so LookRotation must cope with that; equal x and z give
    // a yaw of 45 degrees.
    const Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::Forward(), Vector3(1, 0, 1).Normalized());
    ExpectNear(q * Vector3::Up(), Vector3::Up());
    EXPECT_NEAR(q.EulerAngles().y, 45.0f, 1e-3f);
}

TEST(Transform, ChildWorldPoseFollowsParent) {
    World world;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    child->GetTransform()->SetLocalPosition({0, 0, 1});

    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and
    // moved by the parent's (10, 0, 0), giving (12, 0, 0).
    ExpectNear(child->GetTransform()->Position(), {12, 0, 0});
    ExpectNear(child->GetTransform()->Forward(), Vector3::Right());
    ExpectNear(child->GetTransform()->LossyScale(), {2, 2, 2});
    ExpectNear(parent->GetTransform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->GetTransform()->SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), which the yaw leaves alone
    // and the scale of 2 halves to (0, 2, 0).
    ExpectNear(child->GetTransform()->LocalPosition(), {0, 2, 0});
}

// Placing a child in world space goes through its parent's inverse, which the parent keeps
// until it moves: each change of the parent (or above it) must give the child a new local pose.
TEST(Transform, PlacingAChildFollowsEveryChangeOfItsParent) {
    World world;
    SceneObject* top = SceneObject::Create("top");
    SceneObject* parent = SceneObject::Create("parent", top->GetTransform());
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    Transform* p = parent->GetTransform();
    Transform* c = child->GetTransform();
    // The changes build on each other and run in this order. The last one keeps the parent's local
    // pose, so losing top's offset of (0, 5, 0) moves it in the world.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved", [&] { p->SetPosition({3, 0, 0}); }},
        {"turned", [&] { p->SetRotation(Quaternion::Euler(0, 90, 0)); }},
        {"scaled", [&] { p->SetLocalScale({2, 2, 2}); }},
        {"its parent moved", [&] { top->GetTransform()->SetPosition({0, 5, 0}); }},
        {"its parent changed", [&] { p->SetParent(nullptr, false); }},
    };
    const Vector3 target(1, 2, 3);
    for (const auto& [label, change] : changes) {
        c->SetPosition(target);                                // the inverse is worked out here
        change();
        c->SetPosition(target);
        ExpectNear(c->Position(), target);
        // Works out the expected local position from the parent's current matrix, so an inverse
        // left over from before the change shows up.
        ExpectNear(c->LocalPosition(), p->LocalToWorldMatrix().Inverse().MultiplyPoint(target));
        // Stops at the first change that fails and names it, as later ones start from the state it
        // left.
        if (HasFailure()) FAIL() << "after the parent " << label;
    }
}

// Counts the pose changes a watcher hears.
struct CountingWatcher final : PoseWatcher {
    void PoseChanged() override { ++heard; }
    int heard = 0;
};

TEST(Transform, WatchersHearRealChangesOnlyTheirOwnAndTheirAncestors) {
    World world;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    Transform* p = parent->GetTransform();
    CountingWatcher onParent, onChild;
    p->AddPoseWatcher(onParent);
    child->GetTransform()->AddPoseWatcher(onChild);

    p->SetPosition({1, 2, 3});
    p->SetRotation(Quaternion::Euler(0, 30, 0));
    p->SetLocalScale({2, 2, 2});
    EXPECT_EQ(onParent.heard, 3);
    // The child's own pose was never set, so all three notices come from its parent's changes.
    EXPECT_EQ(onChild.heard, 3);
    const uint64_t version = child->GetTransform()->Version();

    // The values it already holds: no change, nobody hears, nothing to place again.
    p->SetPosition({1, 2, 3});
    p->SetLocalRotation(p->LocalRotation());
    p->SetLocalScale({2, 2, 2});
    EXPECT_EQ(onParent.heard, 3);
    EXPECT_EQ(onChild.heard, 3);
    EXPECT_EQ(child->GetTransform()->Version(), version);

    // Negative zero is another value: it is set and heard.
    p->SetLocalPosition({1, 2, 3});
    p->SetLocalScale({2, 2, -0.0f});
    child->GetTransform()->SetLocalPosition({0, 0, 1});
    // The parent hears one more, for the scale alone, because its position was already (1, 2, 3).
    // The child hears that one and its own move, 3 + 2 = 5, while its move does not reach the
    // parent.
    EXPECT_EQ(onParent.heard, 4);
    EXPECT_EQ(onChild.heard, 5);
    EXPECT_TRUE(std::signbit(p->LocalScale().z));
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
    World world;
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->GetTransform()->SetPosition({5, 0, 0});
    b->GetTransform()->SetPosition({1, 2, 3});

    b->GetTransform()->SetParent(a->GetTransform(), true);
    ExpectNear(b->GetTransform()->Position(), {1, 2, 3});
    // Keeping the world pose makes the local position (1, 2, 3) - (5, 0, 0) = (-4, 2, 3).
    ExpectNear(b->GetTransform()->LocalPosition(), {-4, 2, 3});
    EXPECT_EQ(a->GetTransform()->Find("b"), b->GetTransform());

    // With false the local values stay as they are, so with no parent (-4, 2, 3) becomes the world
    // position.
    b->GetTransform()->SetParent(nullptr, false);
    ExpectNear(b->GetTransform()->Position(), {-4, 2, 3});
    EXPECT_EQ(a->GetTransform()->ChildCount(), 0);
}

TEST(Transform, LookAtAndFindByPath) {
    World world;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", root->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", mid->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("mid/leaf"), leaf->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("mid/none"), nullptr);

    // LookAt takes a point, not a direction; from the origin, (0, 0, -5) lies straight behind.
    root->GetTransform()->LookAt(Vector3(0, 0, -5));
    ExpectNear(root->GetTransform()->Forward(), Vector3::Back());
}

}  // namespace
}  // namespace quill
