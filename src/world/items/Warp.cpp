/*
 * Forwards the active state to the look and remaps base and look references.
 */
#include "world/items/Warp.h"

namespace quill::Parkour {

void Warp::SetItemActive(bool active) { Look.SetItemActive(active); }

void Warp::RemapReferences(const RefMap& map) {
    Item::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
