/*
 * Switches the button between two shared materials, picked by the active flag.
 */
#include "world/items/JumpLook.h"

#include "platform/render/Renderer.h"
#include "world/items/ItemLooks.h"

namespace quill {

void JumpLook::SetItemActive(bool active) {
    MeshRenderer* button = buttonRenderer_.Get();
    const auto& material = ItemLooks::Pick(activeMaterials_, active);
    // Without a button or a material for this state, nothing changes.
    if (button != nullptr && material) button->SetSharedMaterial(material);
}

void JumpLook::Remap(const RefMap& map) { map.Remap(buttonRenderer_); }

}  // namespace quill
