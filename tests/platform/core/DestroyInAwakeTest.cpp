#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace quill {
namespace {

// Destroys its own object when it wakes, as a second copy of a one-per-game manager does.
class SelfDestroying : public Component {
    QUILL_COMPONENT(SelfDestroying)
public:
    void Awake() override { Destroy(Owner()); }
};

class Counter : public Component {
    QUILL_COMPONENT(Counter)
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};

TEST(DestroyInAwake, OutsideAFrameTheObjectGoesAtTheNextFrameEndAndTheWakingTreeStaysWhole) {
    World world;
    auto original = SceneObject::CreateTemplate("manager");
    original->AddComponent<SelfDestroying>();
    original->CreateChild("child")->AddComponent<Counter>();

    SceneObject* copy = Instantiate(*original);  // wakes outside a frame
    ASSERT_FALSE(copy->IsDestroyed());
    EXPECT_TRUE(copy->IsPendingDestroy());
    EXPECT_EQ(copy->GetComponentInChildren<Counter>(true)->awakes, 1);
    const Ref<SceneObject> ref(copy);
    world.Step(1 / 30.0f);
    EXPECT_FALSE(ref);

    SceneObject* added = SceneObject::Create("added");
    added->AddComponent<SelfDestroying>();  // Awake runs inside AddComponent
    EXPECT_TRUE(added->IsPendingDestroy());
    const Ref<SceneObject> addedRef(added);
    world.Step(1 / 30.0f);
    EXPECT_FALSE(addedRef);

    // A plain destroy outside a frame still happens at once.
    SceneObject* plain = SceneObject::Create("plain");
    const Ref<SceneObject> plainRef(plain);
    Destroy(plain);
    EXPECT_FALSE(plainRef);
}

}  // namespace
}  // namespace quill
