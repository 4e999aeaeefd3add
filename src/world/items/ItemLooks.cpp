/*
 * Gives a renderer its own material, so that tinting it leaves other renderers unchanged.
 */
#include "world/items/ItemLooks.h"

#include "platform/render/Renderer.h"

namespace quill::ItemLooks {

std::shared_ptr<RenderMaterial> OwnCopy(Renderer& renderer, std::shared_ptr<RenderMaterial> current) {
    // If something else has replaced the copy, a new one is made.
    if (current && renderer.SharedMaterialPtr() == current) return current;
    const RenderMaterial* shown = renderer.SharedMaterial();
    auto copy = shown != nullptr ? shown->Clone() : std::make_shared<RenderMaterial>("Item");
    renderer.SetSharedMaterial(copy);
    return copy;
}

}  // namespace quill::ItemLooks
