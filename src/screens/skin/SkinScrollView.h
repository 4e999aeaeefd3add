#pragma once
// SkinScrollView: the paged skin list — a scroller over pages of six skins (SkinList), dragged
// a page at a time, with one dot per page: white for the page shown, grey for the others.
//
//   UpdateData(pages)        the page count, one dot per page, every page filled
//   SelectCell(index)        jumps to a page
//   UpdateSelection(index)   the dots

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scroller.h"
#include "screens/skin/SkinList.h"

namespace quill {

class SceneObject;

class SkinScrollView final : public Component {
    QUILL_COMPONENT(SkinScrollView)
public:
    Ref<Scroller> scroller_;
    Ref<SceneObject> pageParent_;                // where the pages stand
    Ref<SceneObject> pageGroup_;                 // parent of the dots

    void Start() override;
    void UpdateData(const std::vector<SkinData>& pages);
    void SelectCell(int index);
    void UpdateSelection(int index);

    int PageCount() const { return static_cast<int>(pageList_.size()); }
    int SelectedPage() const;
    SkinList* Page(int index) const;
    bool IsDotWhite(int index) const;

    void RemapReferences(const RefMap& map) override;

private:
    void PlacePages(float position);
    SkinList* MakePage();

    std::vector<Ref<SkinList>> pages_;
    std::vector<Ref<Image>> pageList_;           // the dots
    bool bound_ = false;
};

}  // namespace quill
