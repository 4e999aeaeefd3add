#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// A clip of `seconds` holding one value, at `rate` frames per second.
std::shared_ptr<const AudioClip> Tone(float value, float seconds, int rate = 8000, int channels = 1) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    return std::make_shared<AudioClip>(std::vector<float>(frames * channels, value), channels, rate);
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels, 9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, SilentVoicesEndAfterTheirClipUnlessTheyLoop) {
    AudioMixer mixer(false, 8000);
    EXPECT_FALSE(mixer.HasDevice());
    const uint64_t once = mixer.Play(Tone(0.5f, 0.5f), 1, false);
    const uint64_t looped = mixer.Play(Tone(0.5f, 0.5f), 1, true);
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
    mixer.Advance(0.3);
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_NEAR(mixer.Position(once), 0.3f, 1e-3);
    mixer.Advance(0.3);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Position(looped), 0.1f, 1e-3);
    mixer.Stop(looped);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, MixesVolumesAndChannelsAndResamples) {
    AudioMixer mixer(false, 16000);
    const uint64_t a = mixer.Play(Tone(0.5f, 1.0f), 0.5f, false);        // mono, half rate
    mixer.Play(Tone(0.2f, 1.0f, 16000, 2), 1.0f, false);                  // stereo, same rate
    auto out = MixFrames(mixer, 160);
    EXPECT_FLOAT_EQ(out[0], 0.45f);
    EXPECT_FLOAT_EQ(out[1], 0.45f);
    EXPECT_NEAR(mixer.Position(a), 0.01f, 1e-4);
    mixer.SetVolume(a, 0);  // at once
    out = MixFrames(mixer, 16);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    mixer.Play(Tone(1.0f, 1.0f), 1, false);
    mixer.Play(Tone(1.0f, 1.0f), 1, false);
    out = MixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // clipped, not wrapped
}

TEST(AudioMixer, OpensTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer(true);
    ASSERT_TRUE(mixer.HasDevice());
    EXPECT_GT(mixer.OutputRate(), 0);
    const uint64_t voice = mixer.Play(Tone(0.1f, 5.0f), 1, true);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

struct AudioSourceTest : ::testing::Test {
    AudioMixer mixer{false, 8000};
    World world;
    AudioSource* source = nullptr;
    void SetUp() override {
        world.System<AudioSystem>().UseMixer(mixer);
        source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    }
};

TEST_F(AudioSourceTest, VolumeAndMuteApplyAtOnceToTheClipAndOneShots) {
    source->clip = Tone(0.5f, 2.0f);
    source->Play();
    source->PlayOneShot(Tone(0.25f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f + 0.125f);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f + 0.0625f);
    source->SetVolume(0);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0);
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    EXPECT_TRUE(source->IsPlaying());  // muted, not stopped
    source->SetVolume(1);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f + 0.125f);
}

TEST_F(AudioSourceTest, PlaysUntilItsClipEndsAndStopsWhenDisabledOrDestroyed) {
    source->clip = Tone(0.5f, 0.5f);
    source->Play();
    world.RunFrames(10, 1 / 30.0f);
    EXPECT_TRUE(source->IsPlaying());
    world.RunFrames(10, 1 / 30.0f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    source->SetEnabled(true);  // plays on enable
    EXPECT_TRUE(source->IsPlaying());
    Destroy(source->Owner());
    world.Step(1 / 30.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButPlaysNothing) {
    source->clip = Tone(0.5f, 1.0f);
    source->playOnAwake = false;
    source->SetVolume(0.3f);
    source->Play();
    SceneObject* copy = Instantiate(*source->Owner());
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

}  // namespace
}  // namespace quill
