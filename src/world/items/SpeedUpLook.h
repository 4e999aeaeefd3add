#pragma once
// SpeedUpLook: the two looks of a speed-up (and the base of the invisibility item's): the
// button's material, and the colour of its rising particles and of its floor sprite.

#include <array>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace quill {

class MeshRenderer;
class ParticleSystem;
class RenderMaterial;
class RefMap;

class SpeedUpLook {
public:
    SpeedUpLook() = default;
    SpeedUpLook(const SpeedUpLook& other);          // a copy tints a sprite material of its own
    SpeedUpLook& operator=(const SpeedUpLook&) = delete;

    void SetItemActive(bool active);
    void Remap(const RefMap& map);

    Ref<MeshRenderer> _button;
    Ref<ParticleSystem> _teleport;
    Ref<MeshRenderer> _spriteRenderer;
    std::array<std::shared_ptr<RenderMaterial>, 2> _activeMaterials;  // inactive, active
    std::array<Color, 2> _activeColors{};                             // inactive, active

private:
    std::shared_ptr<RenderMaterial> _spriteMaterial;
};

}  // namespace quill
