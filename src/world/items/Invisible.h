#pragma once
// Invisible: an invisibility item standing in the course. Its frozen puff of smoke bursts on when an
// escaper uses it, and the escaper turns see-through for a while.

#include "world/Item.h"
#include "world/items/InvisibleLook.h"

namespace quill::Parkour {

class Invisible final : public Item {
    QUILL_COMPONENT(Invisible)
public:
    Invisible() { itemType_ = ItemType::Invisible; }
    void SetItemActive(bool active) override;
    void InitParticles() { Look.InitParticles(*this); }
    void Animate() { Look.Animate(); }
    void RemapReferences(const RefMap& map) override;

    InvisibleLook Look;
};

}  // namespace quill::Parkour
