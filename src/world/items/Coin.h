#pragma once
// Coin: a field coin, placed and replaced by the stage item manager.

#include "world/Item.h"
#include "world/items/CoinLook.h"

namespace quill::Parkour {

class Coin final : public Item {
    QUILL_COMPONENT(Coin)
public:
    Coin() { itemType_ = ItemType::Coin; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    CoinLook Look;
};

}  // namespace quill::Parkour
