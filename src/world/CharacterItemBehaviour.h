#pragma once
// CharacterItemBehaviour: what a character does with an item it runs into. This is the part
// the character's trigger handler calls; the effects of each item type (coins, keys, jump pads,
// speed-ups, warps, invisibility, the magnet) join this class with the item effects.

#include "platform/core/Component.h"

namespace quill {

class CharacterModel;
class Item;
class DirectItem;

class CharacterItemBehaviour final : public Component {
    QUILL_COMPONENT(CharacterItemBehaviour)
public:
    void Init(CharacterModel* model) { _model = model; }
    void GetItemAction(Item& item) {}              // a field item
    void GetDirectItemAction(DirectItem& item) {}  // an item placed by hand

private:
    CharacterModel* _model = nullptr;
};

}  // namespace quill
