/*
 * Delegates its appearance to the look; remapping must reach both base and look.
 */
#include "world/items/SpeedUpDirect.h"

namespace quill::Parkour {

void SpeedUpDirect::SetItemActive(bool active) { Look.SetItemActive(active); }

void SpeedUpDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
