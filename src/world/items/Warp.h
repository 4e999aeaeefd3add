#pragma once
// Warp: a field warp placed in the course. Warps come in pairs sharing a UniqueId; an escaper
// that runs into one comes out at its partner. A warp marked IsOtherWarp is removed after its
// first use; any other one stays in place, shrunk away.

#include "world/Item.h"
#include "world/items/WarpId.h"
#include "world/items/WarpLook.h"

namespace quill::Parkour {

class Warp final : public Item {
    QUILL_COMPONENT(Warp)
public:
    Warp() { itemType_ = ItemType::Warp; }
    void SetItemActive(bool active) override;
    void RemapReferences(const RefMap& map) override;

    bool IsOtherWarp = false;
    WarpId UniqueId;                                // shared with the partner
    WarpLook Look;
};

}  // namespace quill::Parkour
