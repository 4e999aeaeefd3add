#pragma once
// JumpLook: a jump pad's two looks — the pad's button in its inactive or active material.

#include <array>
#include <memory>

#include "platform/core/Ref.h"

namespace quill {

class MeshRenderer;
class RenderMaterial;
class RefMap;

class JumpLook {
public:
    void SetItemActive(bool active);
    void Remap(const RefMap& map);

    Ref<MeshRenderer> buttonRenderer_;
    std::array<std::shared_ptr<RenderMaterial>, 2> activeMaterials_;  // inactive, active
};

}  // namespace quill
