#pragma once
// VelAudioManager: the game's two audio channels — sound effects and music — and their
// volumes. One instance lives for the whole process; it is made from the resource
// "Prefabs/Vel/VelAudioManager" (which sets its two sources) the first time AudioManager::I()
// finds none. Volumes are not saved here: the player record keeps them.
//
//   VelAudioManager   SetSEVolume / SetBgmVolume, SESource / BgmSource; PlaySE / PlayBgm /
//                     StopBgm by the names of GlobalSoundName.h; Preload
//   AudioManager      the accessor: the instance, made from the resource when there is none
//
// A sound that does not exist plays nothing (the check that every name has its clip is a test).
// The first PlaySE of a sound loads and converts its clip; Preload does that for every sound
// ahead of play (the boot and the round's set-up call it), so no frame of a round waits on it.

#include <map>
#include <memory>
#include <string>

#include "common/SceneSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace quill {

class VelAudioManager : public SceneSingleton<VelAudioManager> {
    QUILL_COMPONENT(VelAudioManager)
public:
    static constexpr const char* kResourcePath = "Prefabs/Vel/VelAudioManager";

    Ref<AudioSource> seSource;              // the sound-effect source (set in the resource)
    Ref<AudioSource> bgmSource;             // the music source (set in the resource)
    float SeVolume = 1.0f;                  // the volumes to apply
    float BgmVolume = 1.0f;
    Tween BgmFadeProcess;                   // the running music fade, if any

    // Stores the volume and sets it on the sound-effect source at once.
    void SetSEVolume(float Volume);
    // Stores the volume and sets it on the music source at once (0 mutes it).
    void SetBgmVolume(float Volume);
    AudioSource* SESource() const { return seSource.Get(); }

    // Plays the sound effect "Sounds/SE/<name>" once on the sound-effect source, over whatever
    // else it plays; `volumeScale` scales it against the others (footsteps are quieter).
    void PlaySE(const char* name, float volumeScale = 1.0f);
    // Plays the music loop "Sounds/BGM/<name>" on the music source, from its start, unless it
    // already plays that loop.
    void PlayBgm(const char* name);
    void StopBgm();
    // Loads every sound effect and music loop and converts them for the sound device.
    void Preload();
    AudioSource* BgmSource() const { return bgmSource.Get(); }

    void RemapReferences(const RefMap& map) override;
    void OnDestroy() override;

private:
    // The clip of a sound effect, searched for in the asset folder only the first time.
    std::shared_ptr<AudioClip> FindSE(const char* name);
    // The sound effects found so far, by name: a footstep looks its clip up once, not on
    // every step (the asset folder is only searched for a name not seen yet).
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> seClips_;
};

class AudioManager {
public:
    // The audio manager; made from its resource when none exists (nullptr only when the
    // resource is missing or has no VelAudioManager).
    static VelAudioManager* I();
};

}  // namespace quill
