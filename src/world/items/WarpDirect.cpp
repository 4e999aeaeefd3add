/*
 * Forwards the active state to the look; remapping takes the base item's references first.
 */
#include "world/items/WarpDirect.h"

namespace quill::Parkour {

void WarpDirect::SetItemActive(bool active) { Look.SetItemActive(active); }

void WarpDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
