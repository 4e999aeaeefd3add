/*
 * Delegates its appearance to the look, and remaps base and look references together.
 */
#include "world/items/SpeedUp.h"

namespace quill::Parkour {

void SpeedUp::SetItemActive(bool active) { Look.SetItemActive(active); }

void SpeedUp::RemapReferences(const RefMap& map) {
    Item::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
