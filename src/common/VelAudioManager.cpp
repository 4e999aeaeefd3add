/*
 * Plays sounds through two sources: effects are laid over each other as one-shots, while music
 * occupies its source's clip and loops. A name becomes a path below one of two folders and is
 * loaded through VelResource; found effects stay in seClips_, music is asked of VelResource on
 * each call. A missing source or clip ends a call quietly. Callers reach the instance through
 * AudioManager::I, which builds it from its template if the scene has none.
 */
#include "common/VelAudioManager.h"

#include "common/GlobalSoundName.h"
#include "common/VelResource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/World.h"

namespace quill {

void VelAudioManager::SetSEVolume(float Volume) {
    SeVolume = Volume;
    if (AudioSource* source = seSource.Get()) source->SetVolume(Volume);
}

void VelAudioManager::SetBgmVolume(float Volume) {
    BgmVolume = Volume;
    if (AudioSource* source = bgmSource.Get()) source->SetVolume(Volume);
}

namespace {
std::shared_ptr<AudioClip> LoadSound(const char* folder, const char* name) {
    return name != nullptr ? VelResource::LoadAudioClip(std::string(folder) + name) : nullptr;
}
constexpr const char* kSEFolder = "Sounds/SE/";
constexpr const char* kBgmFolder = "Sounds/BGM/";
}  // namespace

std::shared_ptr<AudioClip> VelAudioManager::FindSE(const char* name) {
    // Must come before the lookup: the map compares its string keys with this pointer's text,
    // which a null does not have.
    if (name == nullptr) return nullptr;
    if (const auto known = seClips_.find(name); known != seClips_.end()) return known->second;
    std::shared_ptr<AudioClip> clip = LoadSound(kSEFolder, name);
    if (clip) seClips_.emplace(name, clip);  // a missing one is looked for again next time
    return clip;
}

void VelAudioManager::PlaySE(const char* name, float volumeScale) {
    AudioSource* source = seSource.Get();
    if (source == nullptr) return;
    if (std::shared_ptr<AudioClip> clip = FindSE(name)) source->PlayOneShot(std::move(clip), volumeScale);
}

void VelAudioManager::PlayBgm(const char* name) {
    AudioSource* source = bgmSource.Get();
    std::shared_ptr<AudioClip> clip = LoadSound(kBgmFolder, name);
    if (source == nullptr || !clip) return;
    // Asking again for the loop that is running must not restart it. After StopBgm the clip may
    // still be set, so IsPlaying is tested too.
    if (source->clip == clip && source->IsPlaying()) return;
    source->clip = std::move(clip);
    source->SetLoop(true);
    source->Play();
}

void VelAudioManager::StopBgm() {
    if (AudioSource* source = bgmSource.Get()) source->Stop();
}

void VelAudioManager::Preload() {
    if (!World::HasCurrent()) return;
    AudioMixer& mixer = World::Current().System<AudioSystem>().Mixer();
    // Going through FindSE also fills seClips_, so a later PlaySE finds its clip in the map.
    for (const char* name : AllSENames) mixer.Preload(FindSE(name));
    for (const char* name : AllBGMNames) mixer.Preload(LoadSound(kBgmFolder, name));
}

void VelAudioManager::RemapReferences(const RefMap& map) {
    map.Remap(seSource);
    map.Remap(bgmSource);
}

// The fade is ended with the manager so that it does not run on after its owner is gone.
void VelAudioManager::OnDestroy() { BgmFadeProcess.Kill(); }

VelAudioManager* AudioManager::I() {
    if (VelAudioManager* manager = VelAudioManager::I()) return manager;
    const SceneObject* resource = VelResource::LoadTemplate(VelAudioManager::kResourcePath);
    // Instantiate copies into the current world, so without a world nothing is made and the caller
    // gets nullptr.
    if (resource == nullptr || !World::HasCurrent()) return nullptr;
    SceneObject* made = Instantiate(*resource);
    return made->GetComponentInChildren<VelAudioManager>(true);
}

QUILL_COMPONENT_READER(VelAudioManager, [](VelAudioManager& m, const Fields& f) {
    m.IsDontDestroy = f.Bool("IsDontDestroy", m.IsDontDestroy);
    m.seSource = f.ComponentRef<AudioSource>("seSource");
    m.bgmSource = f.ComponentRef<AudioSource>("bgmSource");
});

}  // namespace quill
