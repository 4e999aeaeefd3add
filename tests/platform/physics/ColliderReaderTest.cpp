/*
 * Checks that JSON descriptions of physics components become live components with the given
 * values, and that a bad field makes the whole read fail. Read turns text into a detached object
 * tree or a null pointer with an error message. The first test inspects such a tree, then
 * instantiates it into a World and casts a ray at the copy, so the values are proved both as
 * stored fields and as working collision shapes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsScene.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectTree.h"

namespace quill::test {
namespace {

// The text must be valid JSON, because parse throws on malformed input before the reader can fill
// in error. The registry lives only for this call, so the returned tree is used after it is gone.
std::shared_ptr<SceneObject> Read(const char* text, std::string& error) {
    AssetRegistry registry;
    return ReadObjectTree(nlohmann::json::parse(text), registry, "test", error);
}

TEST(ColliderReaders, ReadEveryPhysicsComponentOfATemplate) {
    World world;
    std::string error;
    const auto character = Read(R"({
        "name": "Npc", "tag": "NpcChase", "layer": 9,
        "components": [
            {"type": "CharacterController", "center": [0, 1, 0], "radius": 0.4, "height": 1.8,
             "slopeLimit": 50, "skinWidth": 0.02},
            {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "enabled": false}
        ],
        "children": [
            {"name": "Trigger", "components": [
                {"type": "CapsuleCollider", "radius": 0.7, "height": 1.6, "direction": "Z", "isTrigger": true},
                {"type": "Rigidbody", "useGravity": false, "isKinematic": true, "mass": 2}]},
            {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.25}]},
            {"name": "Hull", "components": [{"type": "MeshCollider", "convex": true,
                "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}]},
            {"name": "Block", "components": [{"type": "MeshCollider"}, {"type": "CapsuleCollider", "direction": 0}]}
        ]})",
                                error);
    // Stops the test here on a failed load, since the checks below dereference the tree.
    ASSERT_NE(character, nullptr) << error;
    const auto* controller = character->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(controller->Radius(), 0.4f);
    EXPECT_FLOAT_EQ(controller->Height(), 1.8f);
    EXPECT_FLOAT_EQ(controller->SlopeLimit(), 50.0f);
    EXPECT_FLOAT_EQ(controller->SkinWidth(), 0.02f);
    const auto* box = character->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Size(), Vector3(1, 2, 3));
    EXPECT_FALSE(box->Enabled());

    const SceneObject* trigger = character->GetTransform()->Find("Trigger")->Owner();
    const auto* capsule = trigger->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.7f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.6f);
    EXPECT_EQ(capsule->Direction(), Axis::Z);
    const auto* body = trigger->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(character->GetTransform()->Find("Ball")->Owner()->GetComponent<SphereCollider>()->Radius(), 0.25f);
    EXPECT_EQ(character->GetTransform()->Find("Hull")->Owner()->GetComponent<MeshCollider>()->Vertices().size(), 4u);
    const SceneObject* block = character->GetTransform()->Find("Block")->Owner();
    // A mesh collider without a vertices field loads with an empty list, whereas a list that is
    // given but has only three points is refused in the next test.
    EXPECT_TRUE(block->GetComponent<MeshCollider>()->Vertices().empty());
    // Direction can be a letter, as in the trigger's "Z", or an axis number, where 0 means X.
    EXPECT_EQ(block->GetComponent<CapsuleCollider>()->Direction(), Axis::X);

    // The template is not in the world; its copy is, with what was read.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 0u);
    SceneObject* copy = world.Instantiate(*character, {0, 0, 5}, Quaternion::Identity());
    // The controller, the trigger capsule, the sphere, the hull and both colliders of Block make
    // six, so the mesh without vertices is counted too.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 6u);  // all but the disabled box
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10, LayerMask::GetMask({"Npc"})));
    EXPECT_EQ(hit.Object(), copy);
    // The copy stands at z = 5 and its capsule is centred at y = 1, the height of the ray, so the
    // near surface is at 5 - 0.4 = 4.6.
    EXPECT_NEAR(hit.distance, 4.6f, 1e-3f);                   // the controller's radius of 0.4
}

TEST(ColliderReaders, BadFieldsFailTheLoadWithTheirFault) {
    struct Case {
        const char* component;
        const char* fault;
    };
    // Each fault is a fragment the message must contain, usually the field's name. The misspelt
    // "raduis" sits beside a valid radius, which shows that an unknown key is an error and not
    // skipped.
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [1, 2]})", "size"},
        {R"({"type": "BoxCollider", "isTrigger": "yes"})", "isTrigger"},
        {R"({"type": "SphereCollider", "radius": 1, "raduis": 2})", "raduis"},
        {R"({"type": "CapsuleCollider", "direction": "W"})", "direction"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "is not 0, 1 or 2"},
        {R"({"type": "MeshCollider", "vertices": [[0, 0], [1, 0, 0]]})", "list of [x, y, z]"},
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]]})", "at least 4"},
        {R"({"type": "Rigidbody", "mass": 0})", "mass"},
        {R"({"type": "CharacterController", "radius": "big"})", "radius"},
    };
    for (const Case& c : cases) {
        // Wraps the component in an otherwise plain object, so the fault can only come from that
        // component.
        const std::string text = std::string(R"({"name": "o", "components": [)") + c.component + "]}";
        std::string error;
        EXPECT_EQ(Read(text.c_str(), error), nullptr) << c.component;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.component << " -> " << error;
    }
}

}  // namespace
}  // namespace quill::test
