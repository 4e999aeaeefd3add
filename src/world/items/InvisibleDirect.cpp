#include "world/items/InvisibleDirect.h"

namespace quill::Parkour {

void InvisibleDirect::SetItemActive(bool active) {
    Look.SetItemActive(active);
    InitParticles();  // the puff freezes anew in its new colour
}

void InvisibleDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    Look.Remap(map);
}

}  // namespace quill::Parkour
