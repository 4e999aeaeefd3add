#pragma once
// SpeedUp: a speed-up standing in the course.

#include "world/Item.h"
#include "world/items/SpeedUpLook.h"

namespace quill::Parkour {

class SpeedUp final : public Item {
    QUILL_COMPONENT(SpeedUp)
public:
    SpeedUp() { itemType_ = ItemType::SpeedUp; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    SpeedUpLook Look;
};

}  // namespace quill::Parkour
