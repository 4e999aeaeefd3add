#pragma once
// CharacterInvisibleModifier: the see-through look of an invisible character. At set-up every
// renderer of the character (figures first, then solid parts) gets a faded copy of each of its
// materials at alpha 0.3; switching on gives every renderer its copies, switching off its own
// materials again, in the order they were recorded. The copies go with the character.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class Renderer;
class RenderMaterial;

class CharacterInvisibleModifier final : public Component {
    QUILL_COMPONENT(CharacterInvisibleModifier)
public:
    static constexpr float InvisibleAlpha = 0.3f;

    using MaterialArray = std::vector<std::shared_ptr<RenderMaterial>>;

    // Records the materials and makes the see-through copies (not in the recording scenes).
    void Init();
    void SetInvisibleActive(bool active);
    bool InvisibleActive() const { return active_; }

    const std::vector<std::pair<Ref<Renderer>, MaterialArray>>& OriginalMaterials() const { return originalMaterials_; }
    const std::vector<MaterialArray>& InvisibleMaterials() const { return invisibleMaterials_; }

    void RemapReferences(const RefMap& map) override;

private:
    void Record(Renderer& renderer);

    std::vector<std::pair<Ref<Renderer>, MaterialArray>> originalMaterials_;  // in recording order
    std::vector<MaterialArray> invisibleMaterials_;                           // the same order
    bool active_ = false;
};

}  // namespace quill
