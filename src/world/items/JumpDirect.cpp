/*
 * Hands the state change to the look; remapping covers the base item's references too.
 */
#include "world/items/JumpDirect.h"

namespace quill::Parkour {

void JumpDirect::SetItemActive(bool active) { Look.SetItemActive(active); }

void JumpDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
