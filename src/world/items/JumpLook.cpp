#include "world/items/JumpLook.h"

#include "platform/render/Renderer.h"
#include "world/items/ItemLooks.h"

namespace quill {

void JumpLook::SetItemActive(bool active) {
    MeshRenderer* button = _buttonRenderer.Get();
    const auto& material = ItemLooks::Pick(_activeMaterials, active);
    if (button != nullptr && material) button->SetSharedMaterial(material);
}

void JumpLook::Remap(const RefMap& map) { map.Remap(_buttonRenderer); }

}  // namespace quill
