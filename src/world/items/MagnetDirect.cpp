/*
 * Fades the two halves separately through the alpha of materials held by this item.
 */
#include "world/items/MagnetDirect.h"

#include "platform/render/Renderer.h"
#include "world/items/ItemLooks.h"

namespace quill::Parkour {

// Leaves both copied materials null, so the new magnet does not share them with `other` and gets
// its own at its next SetItemActive.
MagnetDirect::MagnetDirect(const MagnetDirect& other)
    : DirectItem(other), magnetRed_(other.magnetRed_), magnetWhite_(other.magnetWhite_) {}

void MagnetDirect::SetItemActive(bool active) {
    if (MeshRenderer* red = magnetRed_.Get()) {
        // The result is kept and passed in again on the next call.
        copiedRedMaterial_ = ItemLooks::OwnCopy(*red, copiedRedMaterial_);
        copiedRedMaterial_->color.a = ItemLooks::AlphaOf(active);
    }
    if (MeshRenderer* white = magnetWhite_.Get()) {
        copiedWhiteMaterial_ = ItemLooks::OwnCopy(*white, copiedWhiteMaterial_);
        copiedWhiteMaterial_->color.a = ItemLooks::AlphaOf(active);
    }
}

void MagnetDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    map.Remap(magnetRed_);
    map.Remap(magnetWhite_);
}

}  // namespace quill::Parkour
