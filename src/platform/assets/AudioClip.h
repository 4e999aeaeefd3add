#pragma once
// AudioClip: a sound — interleaved 32-bit float samples, their channel count and rate.
// Clips are read from WAV files (any PCM or float format SDL reads) and Ogg Vorbis files
// (stb_vorbis), decoded once on load. An Ogg file longer than kStreamedSeconds (a music loop)
// is checked to decode whole but kept as its file: the mixer streams it, so its samples never
// sit in memory (Streamed, Encoded; Samples is then empty).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace quill {

class AudioClip final : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::vector<float> samples, int channels, int frequency)
        : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}
    static constexpr const char* kKind = "audio clip";
    static constexpr float kStreamedSeconds = 4.0f;
    const char* KindName() const override { return kKind; }

    // Decodes a WAV file held in memory; nothing (and `error` set) when it is not one.
    static std::optional<AudioClip> FromWav(const std::vector<uint8_t>& bytes, std::string& error);
    // Decodes an Ogg Vorbis file held in memory; nothing (and `error` set) when it is not one.
    static std::optional<AudioClip> FromOgg(const std::vector<uint8_t>& bytes, std::string& error);

    // A streamed clip: `encoded` is its Ogg Vorbis file, of `frames` sample frames.
    static AudioClip Streamed(std::vector<uint8_t> encoded, size_t frames, int channels, int frequency);

    const std::vector<float>& Samples() const { return samples_; }   // interleaved
    bool Streamed() const { return !encoded_.empty(); }
    const std::vector<uint8_t>& Encoded() const { return encoded_; } // the file of a streamed clip
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }                     // sample frames per second
    size_t FrameCount() const {
        if (Streamed()) return frames_;
        return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0;
    }
    float Length() const { return frequency_ > 0 ? static_cast<float>(FrameCount()) / frequency_ : 0.0f; }

private:
    std::vector<float> samples_;
    std::vector<uint8_t> encoded_;
    size_t frames_ = 0;                                              // of a streamed clip
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace quill
