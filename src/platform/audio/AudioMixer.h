#pragma once
// AudioMixer: plays clips on the sound device. Each Play makes a voice (a clip, a volume, a
// loop flag, a position); the device's thread mixes the voices into stereo float output,
// resampling each clip to the device rate. Without a sound device (no driver, a headless
// machine) the mixer is silent: voices still advance, driven by Advance with the frame time,
// so "is it still playing" reads the same either way.
//
//   device      Shared() (opened on first use), HasDevice, OutputRate
//   voices      Play / Stop / SetVolume / SetLoop / SetPaused / IsPlaying / Position
//   driving     Mix (the device thread, or a test), Advance (silent mixers)
//
// Calls come from the main thread; the device thread only runs Mix. One lock guards both.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/assets/AudioClip.h"

namespace quill {

class AudioMixer {
public:
    static constexpr int kChannels = 2;   // output is interleaved stereo

    // The game's mixer on the default sound device (SDL_AUDIODRIVER picks the driver; tests set
    // it to "dummy"); silent when no device opens.
    static AudioMixer& Shared();

    // With `openDevice` false the mixer is silent from the start (for headless runs and tests).
    explicit AudioMixer(bool openDevice, int outputRate = 48000);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool HasDevice() const { return device_ != 0; }
    int OutputRate() const { return outputRate_; }

    // ---- Voices ------------------------------------------------------------------------------
    // Starts `clip`; returns the voice id (0 for an empty clip).
    uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(uint64_t voice);
    void SetVolume(uint64_t voice, float volume);                // 0..1, applied at once
    void SetLoop(uint64_t voice, bool loop);
    void SetPaused(uint64_t voice, bool paused);
    bool IsPlaying(uint64_t voice) const;                        // started, not stopped, not ended
    float Position(uint64_t voice) const;                        // seconds into the clip
    size_t VoiceCount() const;

    // ---- Driving -----------------------------------------------------------------------------
    // Adds `frames` stereo frames of every voice to `out` (which it first clears).
    void Mix(float* out, int frames);
    // Moves silent voices on by `seconds` (does nothing while a device plays them).
    void Advance(double seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double frame = 0;        // position in clip frames
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    // Moves `v` on by `frames` output frames, mixing into `out` when given; false once ended.
    bool Run(Voice& v, float* out, int frames) const;
    void RunAll(float* out, int frames);   // every voice; drops the ended ones (lock held)
    static void DeviceCallback(void* self, uint8_t* stream, int bytes);

    mutable std::mutex lock_;
    std::unordered_map<uint64_t, Voice> voices_;
    uint64_t nextVoice_ = 1;
    uint32_t device_ = 0;
    int outputRate_;
};

}  // namespace quill
