#pragma once
// AudioMixer: plays clips on the sound device through SDL2_mixer. Each Play makes a voice (a
// clip, a volume, a loop flag, a position) on a mixer channel; SDL2_mixer's thread mixes the
// channels. A clip is converted once to the device's format (rate, channels, samples) the first
// time it plays, or when Preload is asked for it, so playing it later costs no more than
// starting a channel. A streamed clip (a music loop kept as its Ogg file) plays on SDL2_mixer's
// one music stream instead, decoded as it sounds on the mixer's thread: starting another
// streamed clip ends the one before. Without a sound device (no driver, a headless machine) the mixer is
// silent: voices still advance, driven by Advance with the frame time, so "is it still
// playing" reads the same either way.
//
//   device      Shared() (opened on first use), HasDevice, OutputRate
//   voices      Play / Stop / SetVolume / SetLoop / SetPaused / IsPlaying / Volume / Position
//   clips       Preload (convert, or open a streamed clip's decoder, ahead of time),
//               ConvertForDevice (the conversion itself)
//   driving     Advance (positions, and the end of silent voices)
//
// Calls come from the main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/AudioClip.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace quill {

class AudioMixer {
public:
    static constexpr int kChannels = 2;           // output is stereo
    static constexpr int kMixerChannels = 32;     // voices that can sound at once
    static constexpr int kGameRate = 32000;       // the rate of the game's own sound files

    // The game's mixer on the default sound device (SDL_AUDIODRIVER picks the driver); silent
    // when no device opens, and when the driver is "dummy" (headless runs, tests).
    static AudioMixer& Shared();

    // With `openDevice` false the mixer is silent from the start (for headless runs and tests).
    explicit AudioMixer(bool openDevice, int outputRate = 48000);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool HasDevice() const { return open_; }
    int OutputRate() const { return outputRate_; }

    // ---- Voices ------------------------------------------------------------------------------
    // Starts `clip`; returns the voice id (0 for an empty clip).
    uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(uint64_t voice);
    void SetVolume(uint64_t voice, float volume);                // 0..1, applied at once
    void SetLoop(uint64_t voice, bool loop);                     // a playing voice keeps sounding
                                                                 // to the end of its clip
    void SetPaused(uint64_t voice, bool paused);
    bool IsPlaying(uint64_t voice) const;                        // started, not stopped, not ended
    float Volume(uint64_t voice) const;                          // 0 for a voice that is gone
    float Position(uint64_t voice) const;                        // seconds into the clip
    size_t VoiceCount() const;

    // ---- Clips -------------------------------------------------------------------------------
    // Converts `clip` for the device now, or opens its stream if it is streamed (nothing
    // without a device).
    void Preload(const std::shared_ptr<const AudioClip>& clip);
    // `clip` as signed 16-bit interleaved samples of `channels` channels at `rate` (mono is
    // spread to both sides; extra channels are dropped), resampled by SDL; empty for a
    // streamed clip.
    static std::vector<int16_t> ConvertForDevice(const AudioClip& clip, int rate, int channels);

    // ---- Driving -----------------------------------------------------------------------------
    // Moves every voice on by `seconds` of real time: positions advance, and silent voices end
    // when their clip does (a device's voices end when their channel does).
    void Advance(double seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double seconds = 0;      // position in the clip
        float volume = 1;
        bool loop = false;
        bool paused = false;
        int channel = -1;        // the mixer channel, -1 when silent
        bool streamed = false;   // on the music stream
    };
    struct Converted {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    Mix_Music* MusicFor(const std::shared_ptr<const AudioClip>& clip);
    void StartStream(Voice& v, uint64_t id);                     // `v` on the music stream
    static int MixerVolume(float volume);                        // 0..1 to SDL2_mixer's scale
    bool Sounding(const Voice& v, uint64_t id) const;            // its channel still plays it
    void ReleaseChannel(const Voice& v, uint64_t id);

    // By id, ascending (ids only grow): a vector, so that starting a voice allocates nothing
    // once it has grown.
    std::vector<std::pair<uint64_t, Voice>> voices_;
    std::vector<std::pair<uint64_t, Voice>>::iterator FindVoice(uint64_t voice);
    std::vector<std::pair<uint64_t, Voice>>::const_iterator FindVoice(uint64_t voice) const;
    std::map<const AudioClip*, Converted> converted_;
    std::map<const AudioClip*, Mix_Music*> streams_;             // streamed clips' decoders
    uint64_t streamVoice_ = 0;                                   // the voice on the music stream
    std::vector<std::shared_ptr<const AudioClip>> keep_;         // clips whose chunks we hold
    std::vector<uint64_t> channelVoice_;                         // which voice owns each channel
    uint64_t nextVoice_ = 1;
    bool open_ = false;
    int outputRate_;
    int deviceChannels_ = kChannels;
};

}  // namespace quill
