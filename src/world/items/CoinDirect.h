#pragma once
// CoinDirect: a coin placed by hand in the course.

#include "world/DirectItem.h"
#include "world/items/CoinLook.h"

namespace quill::Parkour {

class CoinDirect final : public DirectItem {
    QUILL_COMPONENT(CoinDirect)
public:
    CoinDirect() { itemType_ = ItemType::Coin; }
    ItemType Type() const override { return itemType_; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    CoinLook Look;
};

}  // namespace quill::Parkour
