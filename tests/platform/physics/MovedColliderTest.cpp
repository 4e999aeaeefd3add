// The physics syncs only the colliders whose transforms moved since the last query or step.
// These are the moves that list could miss: through a parent, by a new parent, between two
// queries of one frame, right before a collider leaves, next to a layer change, and after a
// controller's own move.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace quill::test {
namespace {

// The distance to the first thing straight ahead of `origin` on the default layer, or -1.
float Ahead(Vector3 origin) {
    RaycastHit hit;
    return Physics::Raycast(origin, {0, 0, 1}, hit, 100, LayerMask::kDefault) ? hit.distance : -1.0f;
}

TEST(MovedColliders, EveryKindOfMoveIsSeenByTheNextQuery) {
    struct Case {
        const char* label;
        // Builds a unit box (its near face at z = 2.5 seen from the origin), queries once, then
        // changes the scene; returns what the next ray ahead must measure.
        std::function<float(SceneObject& box)> change;
    };
    const Case cases[] = {
        {"a grandparent moves",
         [](SceneObject& box) {
             SceneObject* top = SceneObject::Create("top");
             SceneObject* middle = SceneObject::Create("middle", top->GetTransform());
             box.GetTransform()->SetParent(middle->GetTransform());
             EXPECT_NEAR(Ahead({0, 0, 0}), 2.5f, 1e-3f);
             top->GetTransform()->SetPosition({0, 0, 4});
             return 6.5f;
         }},
        {"a new parent, keeping the local pose",
         [](SceneObject& box) {
             SceneObject* far = SceneObject::Create("far");
             far->GetTransform()->SetPosition({0, 0, 10});
             box.GetTransform()->SetParent(far->GetTransform(), false);
             return 12.5f;
         }},
        {"moved twice in one frame, queried in between",
         [](SceneObject& box) {
             box.GetTransform()->SetPosition({0, 0, 5});
             EXPECT_NEAR(Ahead({0, 0, 0}), 4.5f, 1e-3f);
             box.GetTransform()->SetPosition({0, 0, 7});
             return 6.5f;
         }},
        {"moved, then switched off and on before a query",
         [](SceneObject& box) {
             box.GetTransform()->SetPosition({0, 0, 5});
             box.GetComponent<BoxCollider>()->SetEnabled(false);
             EXPECT_EQ(Ahead({0, 0, 0}), -1.0f);
             box.GetTransform()->SetPosition({0, 0, 8});
             box.GetComponent<BoxCollider>()->SetEnabled(true);
             return 7.5f;
         }},
        {"moved, then destroyed before a query",
         [](SceneObject& box) {
             SceneObject* other = MakeBox("other", "Wall", {0, 0, 9}, {1, 1, 1});
             box.GetTransform()->SetPosition({0, 0, 5});
             other->GetTransform()->SetPosition({0, 0, 11});
             World::Current().DestroyImmediate(&box);
             return 10.5f;
         }},
        {"moved while its layer changes",
         [](SceneObject& box) {
             SceneObject* other = MakeBox("other", "Wall", {0, 0, 20}, {1, 1, 1});
             box.SetLayer(Layer("Npc"));
             other->GetTransform()->SetPosition({0, 0, 6});
             return 5.5f;
         }},
        {"moved by hand right after a controller's move",
         [](SceneObject& box) {
             SceneObject* runner = MakeCharacter("runner", {5, 1, 0});
             runner->GetComponent<CharacterController>()->Move({0, 0, 1});
             box.GetTransform()->SetPosition({0, 0, 4});
             runner->GetComponent<CharacterController>()->Move({0, 0, 1});
             return 3.5f;
         }},
    };
    for (const Case& c : cases) {
        World world;
        SceneObject* box = MakeBox("box", "Wall", {0, 0, 3}, {1, 1, 1});
        EXPECT_NEAR(Ahead({0, 0, 0}), 2.5f, 1e-3f) << c.label;
        const float expected = c.change(*box);
        EXPECT_NEAR(Ahead({0, 0, 0}), expected, 1e-3f) << c.label;
        world.Step(1.0f / 30.0f);
        EXPECT_NEAR(Ahead({0, 0, 0}), expected, 1e-3f) << c.label << ", after a step";
    }
}

// A trigger put under a moving body by a parent change starts reporting, and stops when taken
// out again: the move carries an attachment change.
TEST(MovedColliders, AReparentedTriggerJoinsAndLeavesItsNewBody) {
    World world;
    SceneObject* zone = MakeBox("zone", "Zone", {0, 0, 0}, {4, 4, 4}, Vector3::Zero(), true);
    auto* counter = zone->AddComponent<TriggerCounter>();
    SceneObject* carrier = SceneObject::Create("carrier");
    carrier->GetTransform()->SetPosition({0, 0, 1});
    carrier->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* probe = MakeCapsule("probe", {0, 0, 1}, 0.5f, 1, true);
    const float dt = 1.0f / 30.0f;
    world.Step(dt);
    EXPECT_EQ(counter->Of("probe").enter, 0) << "two still triggers never report";

    probe->GetTransform()->SetParent(carrier->GetTransform());
    world.Step(dt);
    EXPECT_EQ(counter->Of("probe").enter, 1);
    probe->GetTransform()->SetParent(nullptr);
    world.Step(dt);
    EXPECT_EQ(counter->Of("probe").exit, 1);
}

}  // namespace
}  // namespace quill::test
