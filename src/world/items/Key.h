#pragma once
// Key: the round's key, at a random key spawn point when the stage order shows one. Only the
// player collects it (in either role); it is never replaced and NPCs do not look for it.

#include "world/Item.h"

namespace quill::Parkour {

class Key final : public Item {
    QUILL_COMPONENT(Key)
public:
    Key() { itemType_ = ItemType::Key; }
    void SetItemActive(bool) override {}           // one look for both sides
};

}  // namespace quill::Parkour
