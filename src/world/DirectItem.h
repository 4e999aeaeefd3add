#pragma once
// DirectItem: an item placed by hand in the course (a coin or a gimmick). It hides when used
// and comes back at the same place after "direct_coin_respawn_interval" (coins) or
// "direct_gimmick_respawn_interval" (gimmicks) seconds. Gimmick direct items exist only once
// the player owns that gimmick.

#include "world/Item.h"

namespace quill {
namespace Parkour {

class DirectItem : public Item {
public:
    ItemType Type() const override = 0;
    void SetItemActive(bool active) override = 0;
    // Binds the trigger; a jump pad compresses, an invisibility item freezes its smoke.
    void Init() override;

    Ref<Parkour::InvisibleDirect> Invisible;        // invisibility items

    void RemapReferences(const RefMap& map) override;

protected:
    DirectItem() = default;
    // A coin: "direct_coin_respawn_interval"; any gimmick: "direct_gimmick_respawn_interval".
    float RespawnInterval() const override;
};

}  // namespace Parkour

using Parkour::DirectItem;

}  // namespace quill
