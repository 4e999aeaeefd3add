/*
 * Exercises the mixer, clips and AudioSource without sound hardware. Mixers built with false have
 * no device, and their voices move on through Advance or by stepping the world; those built with
 * true open SDL's dummy driver. Play returns a voice id that later calls use to ask about
 * position, volume or state. The source tests plug a silent mixer into the world's AudioSystem, so
 * the component and the test look at the same voices.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// A clip of `seconds` holding one value, at `rate` frames per second.
std::shared_ptr<const AudioClip> Tone(float value, float seconds, int rate = 8000, int channels = 1) {
    // The cast drops any part frame: 0.5 seconds at 8000 gives 4000 frames, and with two channels
    // the clip then holds 8000 samples.
    const size_t frames = static_cast<size_t>(seconds * rate);
    return std::make_shared<AudioClip>(std::vector<float>(frames * channels, value), channels, rate);
}

TEST(AudioMixer, SilentVoicesEndAfterTheirClipUnlessTheyLoop) {
    AudioMixer mixer(false, 8000);
    EXPECT_FALSE(mixer.HasDevice());
    const uint64_t once = mixer.Play(Tone(0.5f, 0.5f), 1, false);
    const uint64_t looped = mixer.Play(Tone(0.5f, 0.5f), 1, true);
    // A null clip gets id 0 and adds no voice, or the count at the end would not be 0.
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
    mixer.Advance(0.3);
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_NEAR(mixer.Position(once), 0.3f, 1e-3);
    // Both voices have now run 0.6 seconds over a 0.5 second clip: the plain one is finished,
    // while the looped one has wrapped round to 0.1.
    mixer.Advance(0.3);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Position(looped), 0.1f, 1e-3);
    mixer.Stop(looped);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// The device plays clips converted to its own format: 16-bit samples, its channel count and
// rate; mono spreads to both sides, extra channels are dropped, the rate is resampled.
TEST(AudioMixer, ConvertsAClipToTheDevicesFormat) {
    const struct {
        const char* what;
        int clipRate, clipChannels, rate, channels;
        float value;
        size_t frames;   // expected frames, give or take the resampler's edge
    } cases[] = {
        {"mono to stereo, same rate", 8000, 1, 8000, 2, 0.5f, 4000},
        {"stereo to stereo, doubled rate", 8000, 2, 16000, 2, 0.25f, 8000},
        {"mono to mono, halved rate", 16000, 1, 8000, 1, -0.5f, 4000},
    };
    for (const auto& c : cases) {
        const auto clip = Tone(c.value, 0.5f, c.clipRate, c.clipChannels);
        const std::vector<int16_t> out = AudioMixer::ConvertForDevice(*clip, c.rate, c.channels);
        // Samples of all channels lie in one vector, so the frame count is its size divided by the
        // device's channels.
        const size_t frames = out.size() / static_cast<size_t>(c.channels);
        // The expected count is the clip's half second at the device rate, for example 0.5 * 16000
        // = 8000. Two percent of slack allows 160 frames there.
        EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(c.frames), c.frames * 0.02) << c.what;
        // Guards the loop below, which would check little or nothing on a nearly empty result and
        // still pass.
        ASSERT_GT(out.size(), 200u) << c.what;
        // Away from the edges every sample holds the clip's value, on every side.
        for (size_t i = out.size() / 4; i < out.size() / 2; ++i)
            ASSERT_NEAR(out[i] / 32768.0, c.value, 0.01) << c.what << " at " << i;
    }
    EXPECT_TRUE(AudioMixer::ConvertForDevice(AudioClip({}, 1, 8000), 8000, 2).empty());
}

TEST(AudioMixer, OpensTheDummyDevice) {
    // Must come before the mixer is built, because SDL looks at this variable when audio is
    // started. The final 1 replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer(true);
    ASSERT_TRUE(mixer.HasDevice());
    EXPECT_GT(mixer.OutputRate(), 0);
    const uint64_t voice = mixer.Play(Tone(0.1f, 5.0f), 1, true);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// A sound file the game ships, as its bytes.
std::vector<uint8_t> ShippedSound(const std::string& name) {
    // QR_SOURCE_DIR has to be defined by the build. If the file can't be opened, the result is an
    // empty vector and no error is raised here.
    std::ifstream in(std::filesystem::path(QR_SOURCE_DIR) / "assets/BuildIn/Sounds" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A music loop is kept as its file and streamed; a sound effect is decoded; another streamed
// clip takes the music stream over, and the voice it took it from ends.
TEST(AudioMixer, StreamsLongOggClipsOnTheMusicStream) {
    std::string error;
    const auto effect = AudioClip::FromOgg(ShippedSound("SE/coin.ogg"), error);
    ASSERT_TRUE(effect.has_value()) << error;
    EXPECT_FALSE(effect->Streamed());
    EXPECT_FALSE(effect->Samples().empty());
    auto home = AudioClip::FromOgg(ShippedSound("BGM/bgm_home.ogg"), error);
    auto round = AudioClip::FromOgg(ShippedSound("BGM/bgm_round.ogg"), error);
    ASSERT_TRUE(home.has_value() && round.has_value()) << error;
    EXPECT_TRUE(home->Streamed());
    EXPECT_TRUE(home->Samples().empty());
    EXPECT_GT(home->Length(), AudioClip::kStreamedSeconds);
    // The right four opening letters alone are not enough; a stub without a real stream must be
    // refused.
    EXPECT_FALSE(AudioClip::FromOgg({'O', 'g', 'g', 'S', 0, 1}, error).has_value());
    // A streamed clip keeps no decoded samples, so there is nothing to convert.
    EXPECT_TRUE(AudioMixer::ConvertForDevice(*home, 8000, 2).empty());

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer(true);
    ASSERT_TRUE(mixer.HasDevice());
    // Moves the clip out of the optional, so home must not be read after this line.
    const auto homeClip = std::make_shared<const AudioClip>(std::move(*home));
    mixer.Preload(homeClip);
    const uint64_t first = mixer.Play(homeClip, 0.5f, true);
    EXPECT_TRUE(mixer.IsPlaying(first));
    mixer.SetVolume(first, 0.25f);
    EXPECT_FLOAT_EQ(mixer.Volume(first), 0.25f);
    const uint64_t second = mixer.Play(std::make_shared<const AudioClip>(std::move(*round)), 1, true);
    mixer.Advance(0.1);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    mixer.Stop(second);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

struct AudioSourceTest : ::testing::Test {
    // Declared before the world and so destroyed after it, which keeps the mixer alive while the
    // world's sources are torn down.
    AudioMixer mixer{false, 8000};
    World world;
    AudioSource* source = nullptr;
    void SetUp() override {
        // Comes before the source is created, so that its voices land on the fixture's mixer.
        world.System<AudioSystem>().UseMixer(mixer);
        source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    }
};

TEST_F(AudioSourceTest, VolumeAndMuteApplyAtOnceToTheClipAndOneShots) {
    source->clip = Tone(0.5f, 2.0f);
    source->Play();
    source->PlayOneShot(Tone(0.25f, 2.0f), 0.5f);
    const uint64_t clip = source->Voice();
    const uint64_t shot = clip + 1;  // a fresh mixer numbers its voices one after the other
    // Reads both volumes anew at each call. The exact comparisons work because 1, 0.5 and 0.25
    // have exact float values.
    const auto volumes = [&] { return std::pair{mixer.Volume(clip), mixer.Volume(shot)}; };
    EXPECT_EQ(volumes(), std::pair(1.0f, 0.5f));
    source->SetVolume(0.5f);
    // A one-shot's own scale is multiplied by the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(volumes(), std::pair(0.5f, 0.25f));
    source->SetVolume(0);
    EXPECT_EQ(volumes(), std::pair(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    EXPECT_TRUE(source->IsPlaying());  // muted, not stopped
    source->SetVolume(1);
    source->SetMute(true);
    EXPECT_EQ(volumes(), std::pair(0.0f, 0.0f));
    // Muting must not overwrite the stored volume, so both voices return to their earlier values.
    source->SetMute(false);
    EXPECT_EQ(volumes(), std::pair(1.0f, 0.5f));
}

TEST_F(AudioSourceTest, PlaysUntilItsClipEndsAndStopsWhenDisabledOrDestroyed) {
    source->clip = Tone(0.5f, 0.5f);
    source->Play();
    // Ten frames are about 0.33 seconds, inside the 0.5 second clip; the next ten bring it to
    // about 0.67, past the end.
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
    // The source goes with its object, so from here on only the mixer is asked.
    Destroy(source->Owner());
    world.Step(1 / 30.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButPlaysNothing) {
    source->clip = Tone(0.5f, 1.0f);
    // With this off, waking the copy doesn't start a voice by itself, so the single voice counted
    // at the end is the original's.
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
