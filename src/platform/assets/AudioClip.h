#pragma once
// AudioClip: a sound — interleaved 32-bit float samples, their channel count and rate.
// Clips are read from WAV files (any PCM or float format SDL reads, decoded on load) and Ogg
// Vorbis files (stb_vorbis). An Ogg clip keeps its file and decodes its samples the first time
// something reads them (Samples: the mixer converting it for a sound device), once; its length,
// channels and rate come from the file's headers and its last page, so a run without a sound
// device never decodes a sample. An Ogg file longer than kStreamedSeconds (a music loop) is
// kept as its file for good: the mixer streams it, so its samples never sit in memory
// (Streamed, Encoded; Samples is then empty).
//
//   reading     FromWav / FromOgg (a bad file fails here, with the reason), Streamed
//   shape       Channels / Frequency / FrameCount / Length (never decode)
//   samples     Samples (decodes an Ogg clip's file on first use, then lets the file go)
//
// A clip is read and decoded on the main thread only (Samples of a const clip fills it in).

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
        : samples_(std::move(samples)),
          frames_(channels > 0 ? samples_.size() / static_cast<size_t>(channels) : 0),
          channels_(channels),
          frequency_(frequency) {}
    static constexpr const char* kKind = "audio clip";
    static constexpr float kStreamedSeconds = 4.0f;
    const char* KindName() const override { return kKind; }

    // Decodes a WAV file held in memory; nothing (and `error` set) when it is not one.
    static std::optional<AudioClip> FromWav(const std::vector<uint8_t>& bytes, std::string& error);
    // Reads an Ogg Vorbis file held in memory (its headers and length; the samples wait for
    // Samples); nothing (and `error` set) when it is not one.
    static std::optional<AudioClip> FromOgg(std::vector<uint8_t> bytes, std::string& error);

    // A streamed clip: `encoded` is its Ogg Vorbis file, of `frames` sample frames.
    static AudioClip Streamed(std::vector<uint8_t> encoded, size_t frames, int channels, int frequency);

    // Interleaved; FrameCount() * Channels() of them (empty for a streamed clip). An Ogg
    // clip's body that decodes short of its length is filled out with silence.
    const std::vector<float>& Samples() const;
    bool Streamed() const { return !encoded_.empty(); }
    const std::vector<uint8_t>& Encoded() const { return encoded_; } // the file of a streamed clip
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }                     // sample frames per second
    size_t FrameCount() const { return frames_; }
    float Length() const { return frequency_ > 0 ? static_cast<float>(FrameCount()) / frequency_ : 0.0f; }

private:
    void DecodeWaiting() const;                                      // undecoded_ into samples_

    mutable std::vector<float> samples_;
    std::vector<uint8_t> encoded_;                                   // of a streamed clip
    mutable std::vector<uint8_t> undecoded_;                         // an Ogg file not decoded yet
    size_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace quill
