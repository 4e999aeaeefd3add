#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace quill::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The collider remembers the body it found: every change that can give it another one must
// be seen, asked again right after the change.
TEST(Rigidbody, AColliderFindsTheNearestActiveBodyAboveItAfterEveryChange) {
    World world;
    SceneObject* root = SceneObject::Create("root");
    auto* outer = root->AddComponent<Rigidbody>();
    SceneObject* mid = SceneObject::Create("mid", root->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", mid->GetTransform());
    auto* box = leaf->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    EXPECT_EQ(box->AttachedRigidbody(), outer);

    auto* inner = mid->AddComponent<Rigidbody>();              // a nearer body is added
    EXPECT_EQ(box->AttachedRigidbody(), inner);
    inner->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), outer);
    inner->SetEnabled(true);
    EXPECT_EQ(box->AttachedRigidbody(), inner);

    leaf->GetTransform()->SetParent(nullptr);                  // out from under both
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    leaf->GetTransform()->SetParent(root->GetTransform());
    EXPECT_EQ(box->AttachedRigidbody(), outer);
    leaf->GetTransform()->SetParent(mid->GetTransform());
    EXPECT_EQ(box->AttachedRigidbody(), inner);

    SceneObject* holder = SceneObject::Create("holder", root->GetTransform());
    mid->GetTransform()->SetParent(holder->GetTransform());
    holder->SetActive(false);                                  // the branch with the nearer body sleeps
    EXPECT_EQ(box->AttachedRigidbody(), outer);
    holder->SetActive(true);
    EXPECT_EQ(box->AttachedRigidbody(), inner);

    Destroy(inner);
    world.RunFrames(1);
    EXPECT_EQ(box->AttachedRigidbody(), outer);
    Destroy(root);
    world.RunFrames(1);
    EXPECT_FALSE(IsAlive(box));
}

TEST(Rigidbody, GravityPullsADynamicBodyOntoTheFloorWhereItRests) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* crate = MakeBox("crate", "Wall", {0, 5, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    world.RunFor(0.5, kFrame);
    // Free fall for half a second: about g t^2 / 2 = 1.2 down.
    EXPECT_NEAR(crate->GetTransform()->Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(body->Velocity().y, -4.0f);
    world.RunFor(3, kFrame);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.1f);
}

TEST(Rigidbody, WithoutGravityOrKinematicItStaysWhereItIsPut) {
    World world;
    SceneObject* floating = MakeBox("floating", "Wall", {0, 5, 0}, {1, 1, 1});
    floating->AddComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject* held = MakeBox("held", "Wall", {3, 5, 0}, {1, 1, 1});
    held->AddComponent<Rigidbody>()->SetKinematic(true);
    world.RunFor(1, kFrame);
    EXPECT_EQ(floating->GetTransform()->Position(), Vector3(0, 5, 0));
    EXPECT_EQ(held->GetTransform()->Position(), Vector3(3, 5, 0));

    // A velocity moves a body without gravity in a straight line.
    floating->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    world.RunFor(1, kFrame);
    EXPECT_NEAR(floating->GetTransform()->Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(floating->GetTransform()->Position().y, 5.0f, 1e-4f);

    // Switching gravity on later lets it fall.
    floating->GetComponent<Rigidbody>()->SetUseGravity(true);
    world.RunFor(0.5, kFrame);
    EXPECT_LT(floating->GetTransform()->Position().y, 4.0f);
}

TEST(Rigidbody, ABodyOnAChildFollowsItsMovingParent) {
    World world;
    SceneObject* character = SceneObject::Create("character");
    SceneObject* trigger = SceneObject::Create("trigger", character->GetTransform());
    trigger->AddComponent<CapsuleCollider>()->SetTrigger(true);
    trigger->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        character->GetTransform()->Translate({0, 0, 0.1f});
        world.Step(kFrame);
    }
    EXPECT_NEAR(trigger->GetTransform()->Position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(trigger->GetTransform()->LocalPosition().Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

TEST(Rigidbody, ABodyOnAControllersObjectLeavesTheMovingToTheController) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {20, 1, 20});
    MakeBox("wall", "Wall", {0, 1, 3}, {20, 4, 1});
    // A catcher: controller, a body without gravity and a trigger capsule on one object.
    SceneObject* catcher = MakeCharacter("catcher", {0, 1.01f, 0}, "Npc");
    catcher->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* reach = catcher->AddComponent<CapsuleCollider>();
    reach->SetRadius(1);
    reach->SetTrigger(true);
    auto* counter = catcher->AddComponent<TriggerCounter>();
    SceneObject* player = MakeCharacter("player", {0, 1.01f, -6}, "CreativePlayer");

    auto* controller = catcher->GetComponent<CharacterController>();
    for (int i = 0; i < 60; ++i) {
        controller->Move({0, 0, 0.1f});                       // into the wall, pressed against it
        world.Step(1.0f / 30.0f);
    }
    const Vector3 p = catcher->GetTransform()->Position();
    EXPECT_NEAR(p.z, 2.5f - 0.5f - controller->SkinWidth(), 0.02f);
    EXPECT_NEAR(p.y, 1.01f, 1e-4f);                           // nothing pushed it about
    EXPECT_EQ(counter->Of("player").enter, 0);

    player->GetTransform()->SetPosition({0, 1.01f, 1.0f});
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(counter->Of("player").enter, 1);
}

}  // namespace
}  // namespace quill::test
