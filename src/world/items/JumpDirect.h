#pragma once
// JumpDirect: a jump pad placed by hand, or at a half-time point.

#include "world/DirectItem.h"
#include "world/items/JumpLook.h"

namespace quill::Parkour {

class JumpDirect final : public DirectItem {
    QUILL_COMPONENT(JumpDirect)
public:
    JumpDirect() { itemType_ = ItemType::Jump; }
    ItemType Type() const override { return itemType_; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    JumpLook Look;
};

}  // namespace quill::Parkour
