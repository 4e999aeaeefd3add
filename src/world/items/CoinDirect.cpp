/*
 * Passes a hand-placed coin's side changes to its look and remaps both references.
 */
#include "world/items/CoinDirect.h"

namespace quill::Parkour {

void CoinDirect::SetItemActive(bool active) { Look.SetItemActive(*Owner(), active); }

void CoinDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
