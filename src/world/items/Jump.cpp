/*
 * Passes the item's side changes to its look and remaps both parts.
 */
#include "world/items/Jump.h"

namespace quill::Parkour {

void Jump::SetItemActive(bool active) { Look.SetItemActive(active); }

void Jump::RemapReferences(const RefMap& map) {
    Item::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
