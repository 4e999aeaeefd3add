#pragma once
// InvisibleDirect: an invisibility item placed by hand, or at a half-time point. Its frozen puff of smoke bursts on when an
// escaper uses it, and the escaper turns see-through for a while.

#include "world/DirectItem.h"
#include "world/items/InvisibleLook.h"

namespace quill::Parkour {

class InvisibleDirect final : public DirectItem {
    QUILL_COMPONENT(InvisibleDirect)
public:
    InvisibleDirect() { itemType_ = ItemType::Invisible; }
    ItemType Type() const override { return itemType_; }
    void SetItemActive(bool active) override;
    void InitParticles() { Look.InitParticles(*this); }
    void Animate() { Look.Animate(); }
    void RemapReferences(const RefMap& map) override;

    InvisibleLook Look;
};

}  // namespace quill::Parkour
