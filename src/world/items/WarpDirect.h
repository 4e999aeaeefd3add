#pragma once
// WarpDirect: a warp placed by hand, or at a half-time point; it sends an escaper to
// another direct warp.

#include "world/DirectItem.h"
#include "world/items/WarpLook.h"

namespace quill::Parkour {

class WarpDirect final : public DirectItem {
    QUILL_COMPONENT(WarpDirect)
public:
    WarpDirect() { itemType_ = ItemType::Warp; }
    ItemType Type() const override { return itemType_; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    WarpLook Look;
};

}  // namespace quill::Parkour
