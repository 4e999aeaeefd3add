#include "common/VelAudioManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/VelResource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace quill {
namespace {

struct VelAudioManagerTest : ::testing::Test {
    AudioMixer mixer{false, 8000};
    World world;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        world.System<AudioSystem>().UseMixer(mixer);
    }
    float Mixed() {
        std::vector<float> out(AudioMixer::kChannels);
        mixer.Mix(out.data(), 1);
        return out[0];
    }
};

TEST_F(VelAudioManagerTest, TheAccessorMakesOneManagerFromTheResource) {
    world.RegisterScene("Home", [] {});
    VelAudioManager* manager = AudioManager::I();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(AudioManager::I(), manager);
    ASSERT_NE(manager->SESource(), nullptr);
    ASSERT_NE(manager->BgmSource(), nullptr);
    EXPECT_NE(manager->SESource(), manager->BgmSource());
    EXPECT_TRUE(manager->BgmSource()->Loop());
    EXPECT_EQ(manager->SeVolume, 1.0f);
    EXPECT_EQ(manager->BgmVolume, 1.0f);
    world.LoadSceneNow("Home");  // survives scene loads
    EXPECT_EQ(AudioManager::I(), manager);
    EXPECT_FALSE(manager->IsDestroyed());
}

TEST_F(VelAudioManagerTest, ASecondManagerRemovesItself) {
    VelAudioManager* first = AudioManager::I();
    ASSERT_NE(first, nullptr);
    const Ref<SceneObject> second(Instantiate(*VelResource::LoadTemplate(VelAudioManager::kResourcePath)));
    EXPECT_TRUE(second->IsPendingDestroy());
    world.Step(1 / 30.0f);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::I(), first);
}

TEST_F(VelAudioManagerTest, VolumesAreStoredAndAppliedToTheirSourcesAtOnce) {
    VelAudioManager* manager = AudioManager::I();
    ASSERT_NE(manager, nullptr);
    AudioSource& bgm = *manager->BgmSource();
    bgm.clip = std::make_shared<AudioClip>(std::vector<float>(8000, 0.5f), 1, 8000);
    bgm.Play();
    EXPECT_FLOAT_EQ(Mixed(), 0.5f);
    manager->SetBgmVolume(0);
    EXPECT_FLOAT_EQ(manager->BgmVolume, 0);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0);
    EXPECT_FLOAT_EQ(Mixed(), 0);  // muted at once
    manager->SetSEVolume(0.25f);
    EXPECT_FLOAT_EQ(manager->SeVolume, 0.25f);
    EXPECT_FLOAT_EQ(manager->SESource()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0);
}

}  // namespace
}  // namespace quill
