/*
 * Plays a named effect once on the audio manager's effect source, and does nothing when the
 * manager, its source or the clip is missing.
 */
#include "screens/reward/PopupSound.h"

#include <string>

#include "common/VelAudioManager.h"
#include "common/VelResource.h"
#include "platform/audio/AudioSource.h"

namespace quill::PopupSound {

void Play(const char* name) {
    VelAudioManager* audio = AudioManager::I();
    AudioSource* source = audio != nullptr ? audio->SESource() : nullptr;
    if (source == nullptr) return;
    if (std::shared_ptr<AudioClip> clip = VelResource::LoadAudioClip(std::string("Sounds/SE/") + name))
        source->PlayOneShot(clip);
}

}  // namespace quill::PopupSound
