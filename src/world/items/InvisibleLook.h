#pragma once
// InvisibleLook: the looks of an invisibility item — those of a speed-up plus a puff of smoke,
// which rests frozen half a second into its play and bursts on when the item is used.

#include "world/items/SpeedUpLook.h"

namespace quill {

class Component;

class InvisibleLook : public SpeedUpLook {
public:
    static constexpr float FreezeTime = 0.5f;       // seconds of smoke before it freezes

    void SetItemActive(bool active);
    // Plays the smoke from the start and freezes it FreezeTime later (the item's rest look).
    void InitParticles(Component& owner);
    // The item was used: the frozen puff plays on.
    void Animate();
    void Remap(const RefMap& map);

    Ref<ParticleSystem> smoke_;
};

}  // namespace quill
