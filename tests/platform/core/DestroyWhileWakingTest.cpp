// An object that destroys itself while it wakes (a second copy of a one-per-game manager) is gone
// once the waking is done, and its caller is never left holding freed memory - also outside a
// frame, where destroys otherwise happen at once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"

namespace quill {
namespace {

class SelfDestroying : public Component {
    QUILL_COMPONENT(SelfDestroying)
public:
    void Awake() override { World::Current().Destroy(Owner()); }
};

class Sibling : public Component {
    QUILL_COMPONENT(Sibling)
public:
    bool enabled = false;
    void OnEnable() override { enabled = true; }
};

TEST(DestroyWhileWakingTest, InstantiateOutsideAFrameFinishesWakingThenDestroys) {
    World world;
    std::shared_ptr<SceneObject> prototype = SceneObject::CreateTemplate("twin");
    prototype->AddComponent<SelfDestroying>();
    prototype->AddComponent<Sibling>();
    Ref<Sibling> sibling;
    world.RegisterScene("Next", [&] {
        SceneObject* copy = world.Instantiate(*prototype);
        sibling = copy->GetComponent<Sibling>();  // still there while the scene is built
    });
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_FALSE(sibling);
    EXPECT_EQ(world.FindObjectOfType<SelfDestroying>(), nullptr);
}

TEST(DestroyWhileWakingTest, AddingOrActivatingOutsideAFrameDestroysOnceTheWakingIsDone) {
    World world;
    SceneObject* added = SceneObject::Create("added");
    const Ref<SceneObject> addedRef = added;
    added->AddComponent<SelfDestroying>();
    EXPECT_FALSE(addedRef);

    SceneObject* sleeping = SceneObject::Create("sleeping");
    const Ref<SceneObject> sleepingRef = sleeping;
    sleeping->SetActive(false);
    sleeping->AddComponent<SelfDestroying>();
    EXPECT_TRUE(sleepingRef);
    sleeping->SetActive(true);
    EXPECT_FALSE(sleepingRef);
}

}  // namespace
}  // namespace quill
