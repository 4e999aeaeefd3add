/*
 * Passes the item's side changes to its look, and remaps base and look.
 */
#include "world/items/Invisible.h"

namespace quill::Parkour {

void Invisible::SetItemActive(bool active) {
    Look.SetItemActive(active);
}

void Invisible::RemapReferences(const RefMap& map) {
    Item::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
