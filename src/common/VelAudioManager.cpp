#include "common/VelAudioManager.h"

#include "common/VelResource.h"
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

void VelAudioManager::RemapReferences(const RefMap& map) {
    map.Remap(seSource);
    map.Remap(bgmSource);
}

void VelAudioManager::OnDestroy() { BgmFadeProcess.Kill(); }

VelAudioManager* AudioManager::I() {
    if (VelAudioManager* manager = VelAudioManager::I()) return manager;
    const SceneObject* resource = VelResource::LoadTemplate(VelAudioManager::kResourcePath);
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
