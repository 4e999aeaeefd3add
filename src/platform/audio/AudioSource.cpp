/*
 * Turns a component's play, stop, volume and mute calls into voices on the world's mixer. A source
 * holds only voice ids, one for its clip and a list for one-shots, and asks the mixer about them;
 * an id whose voice has ended simply finds nothing there. Settings are stored in the source and
 * passed on to voices already running. The end-of-frame hook drives the mixer's clock, which is
 * what removes finished voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/ObjectTree.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace quill {

// ---- AudioSystem ---------------------------------------------------------------------------

AudioSystem::AudioSystem(World& world) : world_(world) {
    // Audio ignores the time scale; a silent mixer moves its voices on with the frames.
    hook_ = world_.AddHook(FramePhase::EndOfFrame, 0, [this] {
        // With no mixer chosen yet, no source has played through this system; calling Mixer() here
        // would open the device for nothing.
        if (mixer_ != nullptr) mixer_->Advance(world_.Clock().unscaledDeltaTime);
    });
}

AudioMixer& AudioSystem::Mixer() {
    if (mixer_ == nullptr) mixer_ = &AudioMixer::Shared();
    return *mixer_;
}

// The hook captures `this`, so it must not outlive the system.
AudioSystem::~AudioSystem() { world_.RemoveHook(hook_); }

// ---- AudioSource ---------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_) {}

// Null when no world is current, and callers then do nothing. Since asking can open the device,
// methods that only act on running voices check that they have one first.
AudioMixer* AudioSource::Mixer() const {
    return World::HasCurrent() ? &World::Current().System<AudioSystem>().Mixer() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr) mixer->SetLoop(voice_, loop);
}

void AudioSource::ApplyVolume() {
    if (voice_ == 0 && shots_.empty()) return;  // nothing playing (also: no mixer needed to set up)
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return;
    if (voice_ != 0) mixer->SetVolume(voice_, Effective(1));
    std::erase_if(shots_, [&](const Shot& s) { return !mixer->IsPlaying(s.voice); });
    for (const Shot& s : shots_) mixer->SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr || !IsActiveAndEnabled()) return;
    if (voice_ != 0) mixer->Stop(voice_);
    // An empty or missing clip gives 0, which leaves the source without a voice.
    voice_ = mixer->Play(clip, Effective(1), loop_);
}

void AudioSource::Stop() {
    if (voice_ == 0 && shots_.empty()) return;
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return;
    if (voice_ != 0) mixer->Stop(voice_);
    for (const Shot& s : shots_) mixer->Stop(s.voice);
    voice_ = 0;
    shots_.clear();
}

// Acts on the clip's voice alone; one-shots play on.
void AudioSource::Pause() {
    if (AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr) mixer->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr) mixer->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr || !IsActiveAndEnabled()) return;
    // The scale is stored without an upper limit: 3 at volume 0.5 asks for 1.5, which the mixer
    // clamps to 1, and a later SetVolume(0.2) gives 0.6.
    const float scale = std::max(0.0f, volumeScale);
    // Ended one-shots are dropped here and in ApplyVolume, which keeps the list from growing with
    // each shot.
    std::erase_if(shots_, [&](const Shot& s) { return !mixer->IsPlaying(s.voice); });
    if (const uint64_t voice = mixer->Play(std::move(oneShot), Effective(scale), false)) shots_.push_back({voice, scale});
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr;
    return mixer != nullptr && mixer->IsPlaying(voice_);
}

float AudioSource::Time() const {
    const AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr;
    return mixer != nullptr ? mixer->Position(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// If OnDisable has already stopped everything, Stop finds no voices and returns at once.
void AudioSource::OnDestroy() { Stop(); }

// A field that is absent keeps the source's current value. Going through the setters clamps the
// volume and updates voices that are already playing.
QUILL_COMPONENT_READER(AudioSource, [](AudioSource& source, const Fields& f) {
    if (f.Has("clip")) source.clip = f.AudioClipRef("clip");
    source.playOnAwake = f.Bool("playOnAwake", source.playOnAwake);
    source.SetVolume(f.Float("volume", source.Volume()));
    source.SetMute(f.Bool("mute", source.Mute()));
    source.SetLoop(f.Bool("loop", source.Loop()));
});

}  // namespace quill
