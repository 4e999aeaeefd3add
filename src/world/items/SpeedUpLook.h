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

    Ref<MeshRenderer> button_;
    Ref<ParticleSystem> teleport_;
    Ref<MeshRenderer> spriteRenderer_;
    std::array<std::shared_ptr<RenderMaterial>, 2> activeMaterials_;  // inactive, active
    std::array<Color, 2> activeColors_{};                             // inactive, active

private:
    std::shared_ptr<RenderMaterial> spriteMaterial_;
};

}  // namespace quill
