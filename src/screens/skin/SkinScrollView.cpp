/*
 * Builds skin pages on demand and keeps them for reuse, while the dots are rebuilt on each data
 * change. UpdateData grows the pool, fills the pages in use, hides the rest and gives the scroller
 * its count. From then on the scroller drives the view: its position moves the pages and its
 * selection recolours the dots. UpdateData leaves all dots grey, so SelectCell has to follow it to
 * mark the current page.
 */
#include "screens/skin/SkinScrollView.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "screens/UiBuild.h"

namespace quill {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.6f, 0.6f, 0.62f, 1};
constexpr float kCell = 170;
constexpr float kDot = 18;

// Lays out a grid of three columns and two rows around the page's centre. With a step of 170 + 14
// = 184, index 0 lands at (-184, 92), index 4 at (0, -92) and index 5 at (184, -92).
SkinCell* BuildCell(SceneObject& page, int index) {
    const float x = (static_cast<float>(index % 3) - 1) * (kCell + 14);
    const float y = index < 3 ? (kCell + 14) * 0.5f : -(kCell + 14) * 0.5f;
    SceneObject* frame = UiBuild::AddPanel(page, "SkinCell" + std::to_string(index), {kCell, kCell}, {x, y}, kWhite);
    auto* cell = frame->AddComponent<SkinCell>();
    cell->outLine_ = frame->GetComponent<Image>();
    SceneObject* thumb = UiBuild::AddPanel(*frame, "SkinImage", {kCell - 16, kCell - 16}, {}, kWhite);
    cell->skinImage_ = thumb->GetComponent<Image>();
    cell->skinBtn_ = thumb->AddComponent<Button>();
    cell->skinBtn_->SetTargetGraphic(thumb->GetComponent<Image>());
    cell->skinName_ = UiBuild::AddLabel(*thumb, "Name", "", {kCell - 20, 40}, {0, -kCell * 0.5f + 24}, 22);
    cell->skinName_->SetColor(kWhite);  // outlined, so it reads on the thumbnail and on the tile
    cell->skinName_->SetOutline({0.1f, 0.1f, 0.16f, 0.95f}, 2);
    SceneObject* mark = UiBuild::AddPanel(*frame, "SelectImage", {44, 44}, {kCell * 0.5f - 22, kCell * 0.5f - 22},
                                          {0.2f, 0.66f, 0.36f, 1});
    UiBuild::AddLabel(*mark, "Check", "ON", {44, 44}, {}, 18)->SetColor(kWhite);
    // The mark overlaps the thumbnail's upper right corner, so its panel must not catch taps meant
    // for the button underneath.
    mark->GetComponent<Image>()->SetRaycastTarget(false);
    cell->selectImage_ = mark;
    SceneObject* question = UiBuild::AddLabel(*frame, "Quetion", "?", {kCell, kCell}, {}, 90)->Owner();
    question->GetComponent<Text>()->SetColor(kWhite);
    cell->quetion_ = question;
    return cell;
}

}  // namespace

void SkinScrollView::Start() {
    // UpdateData also calls Start, so the guard keeps the listeners from being added twice,
    // whichever call comes first. scroller_ must be set before that first call, because the flag
    // is raised even without one.
    if (bound_) return;
    bound_ = true;
    Scroller* scroller = scroller_.Get();
    if (scroller == nullptr) return;
    // The listeners hold a Ref instead of a raw pointer and do nothing once the view can no longer
    // be reached.
    const Ref<SkinScrollView> self(this);
    scroller->OnValueChanged().AddListener([self](float position) {
        if (SkinScrollView* view = self.Get()) view->PlacePages(position);
    });
    scroller->OnSelectionChanged().AddListener([self](int page) {
        if (SkinScrollView* view = self.Get()) view->UpdateSelection(page);
    });
}

// Returns null without a parent. UpdateData stores that null as well, which lets its filling loop
// end, and the later loops skip it.
SkinList* SkinScrollView::MakePage() {
    SceneObject* parent = pageParent_.Get();
    if (parent == nullptr) return nullptr;
    SceneObject* page = UiBuild::AddRect(*parent, "SkinList" + std::to_string(pages_.size()), {600, 380})->Owner();
    auto* list = page->AddComponent<SkinList>();
    for (int i = 0; i < SkinData::kPerPage; ++i) list->skinCells_.emplace_back(BuildCell(*page, i));
    return list;
}

void SkinScrollView::UpdateData(const std::vector<SkinData>& pages) {
    Start();
    while (pages_.size() < pages.size()) pages_.emplace_back(MakePage());
    // Pages beyond the new count are switched off, not destroyed: going from three pages to one
    // hides pages 1 and 2 until a longer list needs them.
    for (size_t i = 0; i < pages_.size(); ++i) {
        SkinList* page = pages_[i].Get();
        if (page == nullptr) continue;
        page->Owner()->SetActive(i < pages.size());
        if (i < pages.size()) page->UpdateContent(pages[i]);
    }
    for (const Ref<Image>& dot : pageList_)
        if (Image* d = dot.Get()) World::Current().Destroy(d->Owner());
    pageList_.clear();
    if (SceneObject* group = pageGroup_.Get()) {
        // Dots stand 2 * kDot = 36 apart and are centred on the group: three pages give -36, 0 and
        // 36, a single page gives 0.
        const float first = -(static_cast<float>(pages.size()) - 1) * kDot;
        for (size_t i = 0; i < pages.size(); ++i) {
            SceneObject* dot = UiBuild::AddPanel(*group, "PageDot" + std::to_string(i), {kDot, kDot},
                                                 {first + 2 * kDot * static_cast<float>(i), 0}, kGrey);
            pageList_.emplace_back(dot->GetComponent<Image>());
        }
    }
    if (Scroller* scroller = scroller_.Get()) scroller->SetTotalCount(static_cast<int>(pages.size()));
}

// Places the pages and colours the dots directly after the jump, so the result does not depend on
// the scroller reporting it. Call it after UpdateData, which creates both.
void SkinScrollView::SelectCell(int index) {
    if (Scroller* scroller = scroller_.Get()) scroller->JumpTo(index);
    PlacePages(static_cast<float>(index));
    UpdateSelection(index);
}

void SkinScrollView::UpdateSelection(int index) {
    for (size_t i = 0; i < pageList_.size(); ++i)
        if (Image* dot = pageList_[i].Get()) dot->SetColor(static_cast<int>(i) == index ? kWhite : kGrey);
}

// Each page gets its distance from the scroll position, in pages: at position 1.25, page 1
// receives -0.25 and page 2 receives 0.75.
void SkinScrollView::PlacePages(float position) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (SkinList* page = pages_[i].Get()) page->UpdatePosition(static_cast<float>(i) - position);
}

int SkinScrollView::SelectedPage() const { return scroller_ ? scroller_->SelectedIndex() : 0; }

SkinList* SkinScrollView::Page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(index)].Get() : nullptr;
}

bool SkinScrollView::IsDotWhite(int index) const {
    if (index < 0 || index >= static_cast<int>(pageList_.size())) return false;
    const Image* dot = pageList_[static_cast<size_t>(index)].Get();
    // Red alone tells the two dot colours apart: 1 for kWhite, 0.6 for kGrey. A new dot colour
    // with full red would break this test.
    return dot != nullptr && dot->GetColor().r == 1;
}

void SkinScrollView::RemapReferences(const RefMap& map) {
    map.Remap(scroller_);
    map.Remap(pageParent_);
    map.Remap(pageGroup_);
}

}  // namespace quill
