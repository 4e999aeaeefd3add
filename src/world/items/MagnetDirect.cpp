#include "world/items/MagnetDirect.h"

#include "platform/render/Renderer.h"
#include "world/items/ItemLooks.h"

namespace quill::Parkour {

MagnetDirect::MagnetDirect(const MagnetDirect& other)
    : DirectItem(other), _magnetRed(other._magnetRed), _magnetWhite(other._magnetWhite) {}

void MagnetDirect::SetItemActive(bool active) {
    if (MeshRenderer* red = _magnetRed.Get()) {
        _copiedRedMaterial = ItemLooks::OwnCopy(*red, _copiedRedMaterial);
        _copiedRedMaterial->color.a = ItemLooks::AlphaOf(active);
    }
    if (MeshRenderer* white = _magnetWhite.Get()) {
        _copiedWhiteMaterial = ItemLooks::OwnCopy(*white, _copiedWhiteMaterial);
        _copiedWhiteMaterial->color.a = ItemLooks::AlphaOf(active);
    }
}

void MagnetDirect::RemapReferences(const RefMap& map) {
    DirectItem::RemapReferences(map);
    map.Remap(_magnetRed);
    map.Remap(_magnetWhite);
}

}  // namespace quill::Parkour
