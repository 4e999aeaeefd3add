#pragma once
// Items of the course. This is the part the round's characters look for when they run into a
// trigger tagged "Item" or "Warp": an `Item` (a field item) or a `DirectItem` (placed by hand).
// The concrete items, their looks and their respawning join these classes with the stage items.

#include "platform/core/Component.h"

namespace quill {

enum class ItemType { Coin = 0, Key = 1, SpeedUp = 2, Jump = 3, Warp = 4, Invisible = 5, Magnet = 6 };

class Item : public Component {
public:
    virtual ItemType Type() const = 0;
    int PosId = 0;  // index of the item spawn point (set by the stage item manager)
};

class DirectItem : public Item {};

}  // namespace quill
