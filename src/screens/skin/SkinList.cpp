/*
 * Fills a page's cells from its skins and places the page by its scroll offset.
 */
#include "screens/skin/SkinList.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace quill {

void SkinList::UpdateContent(const SkinData& page) {
    for (size_t i = 0; i < skinCells_.size(); ++i) {
        SkinCell* cell = skinCells_[i].Get();
        if (cell == nullptr) continue;
        // With four skins, cells 0 to 3 are filled and the rest hidden; a null entry hides its
        // cell too.
        const bool filled = i < page.SkinList.size() && page.SkinList[i] != nullptr;
        cell->Owner()->SetActive(filled);
        if (filled) cell->Init(*page.SkinList[i], page.OnClick, page.OnSpecialPurchase);
    }
}

void SkinList::UpdatePosition(float position) {
    currentPosition_ = position;
    // At width 600, position -0.5 gives x = -300.
    if (auto* rect = Owner()->GetComponent<RectTransform>()) rect->SetAnchoredPosition({position * pageWidth_, 0});
}

void SkinList::RemapReferences(const RefMap& map) {
    for (Ref<SkinCell>& cell : skinCells_) map.Remap(cell);
}

}  // namespace quill
