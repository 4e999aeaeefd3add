/*
 * Passes a field coin's side changes and reference remapping on to its look.
 */
#include "world/items/Coin.h"

namespace quill::Parkour {

void Coin::SetItemActive(bool active) { Look.SetItemActive(*Owner(), active); }

void Coin::RemapReferences(const RefMap& map) {
    Item::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
