/*
 * Checks the audio manager behind AudioManager::I(): that there is one, that volumes reach its two
 * sources, and that sounds play by name. The fixture connects the world's AudioSystem to its own
 * mixer, so the tests read voices, volumes and positions from there. Running frames of the world
 * moves the sounds on.
 */
#include "common/VelAudioManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/GlobalSoundName.h"
#include "common/VelResource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace quill {
namespace {

struct VelAudioManagerTest : ::testing::Test {
    // Declared before the world, so it is destroyed after it; the world's AudioSystem is given
    // this mixer in SetUp.
    AudioMixer mixer{false, 8000};
    World world;
    void SetUp() override {
        // SDL's dummy driver needs no sound device. The variable is set before the mixer is put to
        // use, and the 1 overwrites a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        world.System<AudioSystem>().UseMixer(mixer);
    }
    // The volume the mixer plays the music source's clip at.
    float Mixed() {
        // I() makes a manager if there is none, so this call can create one. The -1 cannot be
        // mistaken for a muted source, which gives 0.
        VelAudioManager* manager = AudioManager::I();
        return manager != nullptr ? mixer.Volume(manager->BgmSource()->Voice()) : -1.0f;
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
    // Instantiates the template directly, since I() would only hand back the first manager. The
    // copy is marked at once but goes away in the next Step.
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
    // The samples are 0.5, yet Mixed() is expected to be 1: it reads the volume of the voice, not
    // the level of the sound. The clip must be playing, as Mixed() looks at the source's voice.
    bgm.clip = std::make_shared<AudioClip>(std::vector<float>(8000, 0.5f), 1, 8000);
    bgm.Play();
    EXPECT_FLOAT_EQ(Mixed(), 1.0f);
    manager->SetBgmVolume(0);
    EXPECT_FLOAT_EQ(manager->BgmVolume, 0);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0);
    EXPECT_FLOAT_EQ(Mixed(), 0);  // muted at once
    manager->SetSEVolume(0.25f);
    EXPECT_FLOAT_EQ(manager->SeVolume, 0.25f);
    EXPECT_FLOAT_EQ(manager->SESource()->Volume(), 0.25f);
    // Changing the effects volume must leave the music muted.
    EXPECT_FLOAT_EQ(bgm.Volume(), 0);
}

TEST_F(VelAudioManagerTest, SoundsPlayByNameAndTheMusicLoopIsNotRestarted) {
    VelAudioManager* manager = AudioManager::I();
    ASSERT_NE(manager, nullptr);
    manager->PlaySE(GlobalSEName::Coin);
    manager->PlaySE(GlobalSEName::Coin, 0.5f);  // over the first
    manager->PlaySE("no_such_sound");          // nothing
    // The second coin plays over the first instead of replacing it, and the unknown name adds no
    // voice: 2 in all.
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    manager->PlayBgm(GlobalBGMName::Round);
    const uint64_t loop = manager->BgmSource()->Voice();
    // Voice 0 stands for nothing playing; without this check the comparison below could hold for
    // two silent sources.
    ASSERT_NE(loop, 0u);
    world.RunFrames(30, 1 / 30.0f);  // a second: the coins are over, the loop goes on
    manager->PlayBgm(GlobalBGMName::Round);
    EXPECT_EQ(manager->BgmSource()->Voice(), loop);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // 30 frames of 1/30 s make one second, so a loop left alone is near 1.0, while a restarted one
    // would be back near 0.
    EXPECT_GT(mixer.Position(loop), 0.9f);
    manager->PlayBgm(GlobalBGMName::Home);  // another loop starts from its beginning
    EXPECT_NE(manager->BgmSource()->Voice(), loop);
    manager->StopBgm();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

}  // namespace
}  // namespace quill
