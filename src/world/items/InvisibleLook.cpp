/*
 * Adds a smoke puff to the speed-up look, tinted by side and paused by a timer.
 */
#include "world/items/InvisibleLook.h"

#include "platform/core/Component.h"
#include "platform/reactive/Timers.h"
#include "platform/render/ParticleSystem.h"
#include "world/items/ItemLooks.h"

namespace quill {

void InvisibleLook::SetItemActive(bool active) {
    SpeedUpLook::SetItemActive(active);
    if (ParticleSystem* smoke = smoke_.Get()) smoke->SetStartColor(ItemLooks::Pick(activeColors_, active));
}

void InvisibleLook::InitParticles(Component& owner) {
    ParticleSystem* smoke = smoke_.Get();
    if (smoke == nullptr) return;
    smoke->Stop();
    smoke->Play();
    // The timer holds a reference it tests again on firing, since the smoke may be gone by then;
    // AddTo ties the wait to the owner.
    Ref<ParticleSystem> frozen = smoke;
    Timer(FreezeTime)
        .Subscribe([frozen](long long) {
            if (ParticleSystem* s = frozen.Get()) s->Pause();
        })
        .AddTo(owner);
}

void InvisibleLook::Animate() {
    // Carries the paused puff on, without the Stop that InitParticles uses to begin anew.
    if (ParticleSystem* smoke = smoke_.Get()) smoke->Play();
}

void InvisibleLook::Remap(const RefMap& map) {
    SpeedUpLook::Remap(map);
    map.Remap(smoke_);
}

}  // namespace quill
