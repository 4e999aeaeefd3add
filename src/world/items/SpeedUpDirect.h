#pragma once
// SpeedUpDirect: a speed-up placed by hand, or at a half-time point.

#include "world/DirectItem.h"
#include "world/items/SpeedUpLook.h"

namespace quill::Parkour {

class SpeedUpDirect final : public DirectItem {
    QUILL_COMPONENT(SpeedUpDirect)
public:
    SpeedUpDirect() { itemType_ = ItemType::SpeedUp; }
    ItemType Type() const override { return itemType_; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    SpeedUpLook Look;
};

}  // namespace quill::Parkour
