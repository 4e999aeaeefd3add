/*
 * Applies one active flag to a shared button material, a particle colour and a tinted sprite
 * material, skipping parts that are not there.
 */
#include "world/items/SpeedUpLook.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "world/items/ItemLooks.h"

namespace quill {

// Omits spriteMaterial_, which stays null here; otherwise two looks would tint the same material.
SpeedUpLook::SpeedUpLook(const SpeedUpLook& other)
    : button_(other.button_),
      teleport_(other.teleport_),
      spriteRenderer_(other.spriteRenderer_),
      activeMaterials_(other.activeMaterials_),
      activeColors_(other.activeColors_) {}

void SpeedUpLook::SetItemActive(bool active) {
    const auto& material = ItemLooks::Pick(activeMaterials_, active);
    // A missing material skips only the button; the colours below still apply.
    if (MeshRenderer* button = button_.Get(); button != nullptr && material) button->SetSharedMaterial(material);
    const Color color = ItemLooks::Pick(activeColors_, active);
    if (ParticleSystem* teleport = teleport_.Get()) teleport->SetStartColor(color);
    if (MeshRenderer* sprite = spriteRenderer_.Get()) {
        // Tints this look's own material, not a shared one.
        spriteMaterial_ = ItemLooks::OwnCopy(*sprite, spriteMaterial_);
        spriteMaterial_->color = color;
    }
}

void SpeedUpLook::Remap(const RefMap& map) {
    map.Remap(button_);
    map.Remap(teleport_);
    map.Remap(spriteRenderer_);
}

}  // namespace quill
