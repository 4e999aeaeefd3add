#include "world/items/SpeedUpLook.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "world/items/ItemLooks.h"

namespace quill {

SpeedUpLook::SpeedUpLook(const SpeedUpLook& other)
    : _button(other._button),
      _teleport(other._teleport),
      _spriteRenderer(other._spriteRenderer),
      _activeMaterials(other._activeMaterials),
      _activeColors(other._activeColors) {}

void SpeedUpLook::SetItemActive(bool active) {
    const auto& material = ItemLooks::Pick(_activeMaterials, active);
    if (MeshRenderer* button = _button.Get(); button != nullptr && material) button->SetSharedMaterial(material);
    const Color color = ItemLooks::Pick(_activeColors, active);
    if (ParticleSystem* teleport = _teleport.Get()) teleport->SetStartColor(color);
    if (MeshRenderer* sprite = _spriteRenderer.Get()) {
        _spriteMaterial = ItemLooks::OwnCopy(*sprite, _spriteMaterial);
        _spriteMaterial->color = color;
    }
}

void SpeedUpLook::Remap(const RefMap& map) {
    map.Remap(_button);
    map.Remap(_teleport);
    map.Remap(_spriteRenderer);
}

}  // namespace quill
