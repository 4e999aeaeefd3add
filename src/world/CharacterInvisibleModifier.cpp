/*
 * Prepares a faded twin of each material array under the owner and swaps whole arrays to hide or
 * show the character. Init fills two lists that share one index, and SetInvisibleActive picks from
 * one or the other. In creative mode Init records nothing.
 */
#include "world/CharacterInvisibleModifier.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "world/BlendMode.h"
#include "common/Service.h"

namespace quill {

void CharacterInvisibleModifier::Record(Renderer& renderer) {
    MaterialArray own = renderer.SharedMaterials();
    MaterialArray faded;
    for (const auto& material : own) {
        // Changing a clone leaves the shared original as it was. An empty slot gets a new
        // material, so both arrays keep the same length.
        auto copy = material ? material->Clone() : std::make_shared<RenderMaterial>("Invisible");
        SetBlendMode(*copy, BlendMode::Fade);
        copy->color.a = InvisibleAlpha;
        faded.push_back(std::move(copy));
    }
    originalMaterials_.emplace_back(&renderer, std::move(own));
    invisibleMaterials_.push_back(std::move(faded));
}

void CharacterInvisibleModifier::Init() {
    if (Service::Modes().IsCreativeMode) return;
    // Record takes whatever materials are set now as the originals, so Init has to run while the
    // character is not faded.
    originalMaterials_.clear();
    invisibleMaterials_.clear();
    for (SkinnedMeshRenderer* renderer : Owner()->GetComponentsInChildren<SkinnedMeshRenderer>(true)) Record(*renderer);
    for (MeshRenderer* renderer : Owner()->GetComponentsInChildren<MeshRenderer>(true)) Record(*renderer);
}

void CharacterInvisibleModifier::SetInvisibleActive(bool active) {
    active_ = active;
    for (size_t i = 0; i < originalMaterials_.size(); ++i) {
        Renderer* renderer = originalMaterials_[i].first.Get();
        if (renderer == nullptr) continue;  // a part that is gone keeps nothing to swap
        renderer->SetSharedMaterials(active ? invisibleMaterials_[i] : originalMaterials_[i].second);
    }
}

void CharacterInvisibleModifier::RemapReferences(const RefMap& map) {
    for (auto& entry : originalMaterials_) map.Remap(entry.first);
}

}  // namespace quill
