/*
 * Checks two kinds of scene singleton: one that is found in the scene and dies with it, and one
 * that is made on demand, removes later copies and outlives scene loads. The tests fetch instances
 * through I() and load the scene "Next" to see what is left.
 */
#include "common/SceneSingleton.h"

#include <gtest/gtest.h>

#include <memory>

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class SceneManager : public SceneSingleton<SceneManager> {
    QUILL_COMPONENT(SceneManager)
};

// Made from a template when none is found, as the tracking-consent manager is.
class PromptManager : public AttSceneSingleton<PromptManager> {
    QUILL_COMPONENT(PromptManager)
public:
    // Static, so it would carry over from test to test; SetUp sets it back to 0.
    static inline int made = 0;
    static PromptManager* CreateInstance() {
        ++made;
        return SceneObject::Create("PromptManager")->AddComponent<PromptManager>();
    }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene's builder is empty, so anything found after loading it either survived or was
        // added by the test.
        world.RegisterScene("Next", [] {});
        PromptManager::made = 0;
    }
    World world;
};

TEST_F(SceneSingletonTest, WithoutDontDestroyTheInstanceLivesAndDiesWithItsScene) {
    EXPECT_EQ(SceneManager::I(), nullptr);
    SceneManager* first = SceneObject::Create("a")->AddComponent<SceneManager>();
    SceneObject::Create("b")->AddComponent<SceneManager>();  // not marked: both live
    EXPECT_EQ(SceneManager::I(), first);
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    // The object behind the cached pointer is gone, and I() must notice that; `first` may not be
    // used from here on.
    EXPECT_EQ(SceneManager::I(), nullptr);
    SceneManager* next = SceneObject::Create("c")->AddComponent<SceneManager>();
    EXPECT_EQ(SceneManager::I(), next);  // the cache follows the reload
}

TEST_F(SceneSingletonTest, TheTrackingKindIsMadeWhenMissingAndLaterCopiesRemoveThemselves) {
    PromptManager* made = PromptManager::I();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PromptManager::I(), made);
    EXPECT_EQ(PromptManager::made, 1);

    // Held by a Ref, which reads as false once its object is destroyed; a raw pointer would dangle
    // after the Step.
    const Ref<PromptManager> copy = SceneObject::Create("copy")->AddComponent<PromptManager>();
    world.Step(kFrame);
    EXPECT_FALSE(copy);
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_EQ(PromptManager::I(), made);  // the first always survives scene loads
    EXPECT_EQ(PromptManager::made, 1);
}

}  // namespace
}  // namespace quill
