#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole stream decoded at once, as the game decoded its clips when it read them: frames,
// channels, rate and the samples as floats.
struct FullDecode {
    int frames = -1, channels = 0, rate = 0;
    std::vector<float> samples;
};

FullDecode DecodeWhole(const std::vector<uint8_t>& bytes) {
    FullDecode d;
    short* shorts = nullptr;
    d.frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &d.channels, &d.rate, &shorts);
    if (shorts == nullptr) return d;
    for (int i = 0; i < d.frames * d.channels; ++i) d.samples.push_back(static_cast<float>(shorts[i]) / 32768.0f);
    std::free(shorts);
    return d;
}

// A clip knows its length from the file's last page without decoding it; for every sound the
// game ships that is exactly the length the whole decode gives, so a silent round's voices end
// on the same frame as before.
TEST(AudioClip, EveryShippedClipStatesTheLengthItsFullDecodeHas) {
    int clips = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QR_SOURCE_DIR) / "assets")) {
        if (entry.path().extension() != ".ogg") continue;
        ++clips;
        const std::vector<uint8_t> bytes = FileBytes(entry.path());
        const FullDecode whole = DecodeWhole(bytes);
        std::string error;
        const auto clip = AudioClip::FromOgg(bytes, error);
        ASSERT_TRUE(clip.has_value()) << entry.path() << ": " << error;
        EXPECT_EQ(static_cast<long long>(clip->FrameCount()), whole.frames) << entry.path();
        EXPECT_EQ(clip->Channels(), whole.channels) << entry.path();
        EXPECT_EQ(clip->Frequency(), whole.rate) << entry.path();
        EXPECT_EQ(clip->Streamed(), whole.frames > AudioClip::kStreamedSeconds * whole.rate) << entry.path();
    }
    EXPECT_GE(clips, 28) << "the shipped sounds were not found";
}

// A short clip decodes on first read into the very samples a full decode gives, mono or stereo;
// a long one stays its file and is never decoded.
TEST(AudioClip, DecodesOnFirstReadTheSamplesOfAFullDecode) {
    const fs::path source(QR_SOURCE_DIR);
    const struct {
        fs::path file;
        int channels;
        bool streamed;
    } cases[] = {
        {source / "assets/BuildIn/Sounds/SE/coin.ogg", 1, false},
        {source / "tests/fixtures/sounds/stereo_short.ogg", 2, false},
        {source / "assets/BuildIn/Sounds/BGM/bgm_home.ogg", 1, true},
        {source / "tests/fixtures/sounds/stereo_long.ogg", 2, true},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = FileBytes(c.file);
        const FullDecode whole = DecodeWhole(bytes);
        std::string error;
        const auto clip = AudioClip::FromOgg(bytes, error);
        ASSERT_TRUE(clip.has_value()) << c.file << ": " << error;
        EXPECT_EQ(clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(clip->Streamed(), c.streamed) << c.file;
        EXPECT_EQ(static_cast<long long>(clip->FrameCount()), whole.frames) << c.file;
        if (c.streamed) {
            EXPECT_TRUE(clip->Samples().empty()) << c.file;
            EXPECT_EQ(clip->Encoded(), bytes) << c.file;
            continue;
        }
        EXPECT_TRUE(clip->Encoded().empty()) << c.file;
        const AudioClip copy = *clip;  // taken before either is decoded
        EXPECT_EQ(clip->Samples(), whole.samples) << c.file;
        EXPECT_EQ(clip->Samples(), whole.samples) << c.file << ", read again";
        EXPECT_EQ(copy.Samples(), whole.samples) << c.file << ", copied before decoding";
    }
}

// What is not Ogg Vorbis fails when it is read, with the reason. A file whose headers read but
// whose body is broken keeps the length its last page states (counted by decoding when that
// page is unreadable too), and what does not decode of it is silence: no reader runs past the
// samples.
TEST(AudioClip, BadOggDataFailsOnReadOrKeepsItsStatedLength) {
    const fs::path sounds = fs::path(QR_SOURCE_DIR) / "assets/BuildIn/Sounds/SE";
    std::string error;
    EXPECT_FALSE(AudioClip::FromOgg({}, error).has_value());
    EXPECT_EQ(error, "not an Ogg Vorbis file (empty or too large)");
    for (const std::vector<uint8_t>& junk :
         {std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1}, std::vector<uint8_t>(4000, 0x5a),
          FileBytes(fs::path(QR_SOURCE_DIR) / "assets/BuildIn/Sprites/Box/Box_Open.png")}) {
        error.clear();
        EXPECT_FALSE(AudioClip::FromOgg(junk, error).has_value()) << junk.size() << " bytes";
        EXPECT_EQ(error, "not a readable Ogg Vorbis file");
    }

    // game_over.ogg (mono): headers to byte 3272, then pages ending at granules 16128, 34880
    // and 44800; stereo_short.ogg: all its audio on one page, from byte 4030.
    const std::vector<uint8_t> mono = FileBytes(sounds / "game_over.ogg");
    const std::vector<uint8_t> stereo = FileBytes(fs::path(QR_SOURCE_DIR) / "tests/fixtures/sounds/stereo_short.ogg");
    const auto scrambled = [](std::vector<uint8_t> bytes, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) bytes[i] ^= 0xa5;
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        long long frames;   // -1: as many as decoding the whole file gives
    } cases[] = {
        {"a scrambled middle page", scrambled(mono, 4000, 7000), 44800},
        {"a scrambled last page", scrambled(mono, 12000, 13000), 34880},
        {"cut inside the third page", std::vector<uint8_t>(mono.begin(), mono.begin() + 9000), 16128},
        {"its one audio page scrambled", scrambled(stereo, 5000, 6000), -1},
    };
    for (const auto& c : cases) {
        const auto clip = AudioClip::FromOgg(c.bytes, error);
        ASSERT_TRUE(clip.has_value()) << c.what << ": " << error;
        const long long frames = c.frames >= 0 ? c.frames : DecodeWhole(c.bytes).frames;
        EXPECT_EQ(static_cast<long long>(clip->FrameCount()), frames) << c.what;
        EXPECT_EQ(clip->Samples().size(), clip->FrameCount() * static_cast<size_t>(clip->Channels())) << c.what;
        EXPECT_EQ(AudioMixer::ConvertForDevice(*clip, 32000, 2).size(), clip->FrameCount() * 2) << c.what;
    }
}

}  // namespace
}  // namespace quill
