#pragma once
// Jump: a jump pad standing in the course; it launches an escaper high and far.

#include "world/Item.h"
#include "world/items/JumpLook.h"

namespace quill::Parkour {

class Jump final : public Item {
    QUILL_COMPONENT(Jump)
public:
    Jump() { itemType_ = ItemType::Jump; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    JumpLook Look;
};

}  // namespace quill::Parkour
