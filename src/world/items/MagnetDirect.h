#pragma once
// MagnetDirect: a coin magnet placed by hand. The escaping player who takes it pulls every coin
// near it for "magnet_interval" seconds. Its two halves, red and white, fade for the other side.

#include <memory>

#include "world/DirectItem.h"

namespace quill {
class MeshRenderer;
class RenderMaterial;
}  // namespace quill

namespace quill::Parkour {

class MagnetDirect final : public DirectItem {
    QUILL_COMPONENT(MagnetDirect)
public:
    MagnetDirect() { itemType_ = ItemType::Magnet; }
    MagnetDirect(const MagnetDirect& other);        // a copy fades materials of its own
    ItemType Type() const override { return itemType_; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    Ref<MeshRenderer> magnetRed_;
    Ref<MeshRenderer> magnetWhite_;
    std::shared_ptr<RenderMaterial> copiedRedMaterial_;
    std::shared_ptr<RenderMaterial> copiedWhiteMaterial_;
};

}  // namespace quill::Parkour
