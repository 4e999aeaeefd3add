#pragma once
// AudioSource: a component that plays a clip on the world's mixer — the engine's audio source.
// Its volume and mute apply at once to everything it plays, one-shots included. Disabling or
// destroying it stops what it plays; with playOnAwake it starts its clip when enabled.
//
//   AudioSystem   the world's engine system: which mixer the sources use, silent advance
//   AudioSource   clip, volume, mute, loop, Play / Stop / Pause / PlayOneShot, IsPlaying

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"

namespace quill {

class World;
class AudioMixer;

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The mixer the sources play on: AudioMixer::Shared() unless UseMixer chose another. The
    // shared one (and its device) is only opened when something first plays.
    AudioMixer& Mixer();
    // Plays through `mixer` from now on (tests use a silent mixer of their own).
    void UseMixer(AudioMixer& mixer) { mixer_ = &mixer; }

private:
    World& world_;
    AudioMixer* mixer_ = nullptr;
    uint64_t hook_ = 0;
};

class AudioSource final : public Component {
    QUILL_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);    // the settings; a copy plays nothing yet

    // ---- Settings ----------------------------------------------------------------------------
    std::shared_ptr<const AudioClip> clip;    // what Play plays
    bool playOnAwake = true;                  // Play when enabled (if there is a clip)
    float Volume() const { return volume_; }
    void SetVolume(float volume);             // 0..1
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    // ---- Playing -----------------------------------------------------------------------------
    void Play();                              // the clip from its start (restarts it)
    void Stop();                              // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    bool IsPlaying() const;                   // the clip is playing (not paused, not ended)
    float Time() const;                       // seconds into the clip
    uint64_t Voice() const { return voice_; } // the mixer's voice of the clip (0: none)

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        uint64_t voice;
        float scale;
    };
    AudioMixer* Mixer() const;
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();

    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    uint64_t voice_ = 0;                      // the clip's voice
    std::vector<Shot> shots_;                 // one-shots started here
};

}  // namespace quill
