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
    MagnetDirect() { _itemType = ItemType::Magnet; }
    MagnetDirect(const MagnetDirect& other);        // a copy fades materials of its own
    ItemType Type() const override { return _itemType; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    Ref<MeshRenderer> _magnetRed;
    Ref<MeshRenderer> _magnetWhite;
    std::shared_ptr<RenderMaterial> _copiedRedMaterial;
    std::shared_ptr<RenderMaterial> _copiedWhiteMaterial;
};

}  // namespace quill::Parkour
