/*
 * Fills the skin screen from the skin, player, word and parameter services. Init stores the
 * selection callback and the price, then shows the normal tab and wires the tab and video buttons.
 * Every tab change goes through ShowTab, which cuts the skin list into pages, hands them to the
 * scroll view with their callbacks and then picks the page to open. For the buy and draw buttons
 * this class sets only their state, not their click handlers.
 */
#include "screens/skin/SkinView.h"

#include <algorithm>

#include "common/Service.h"
#include "common/VelUtil.h"
#include "master/ParameterService.h"
#include "master/WordService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "screens/VelPopupManager.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"

namespace quill {
namespace {

struct TabWords {
    const char* tab;
    const char* text;
};

// Any type other than Special and Item, None included, gets the normal tab's colours.
TabWords WordsOf(SkinType type) {
    switch (type) {
        case SkinType::Special: return {"special_skin_tab_color_code", "special_skin_text_color_code"};
        case SkinType::Item: return {"item_tab_color_code", "item_text_color_code"};
        default: return {"normal_skin_tab_color_code", "normal_skin_text_color_code"};
    }
}

Color WordColor(const char* key) { return VelUtil::GetColorFromCode(Service::Word().GetWord(key)); }

// Switches the whole object that owns the component, children included; a null part is ignored.
void SetShown(const Component* part, bool shown) {
    if (part != nullptr) part->Owner()->SetActive(shown);
}

void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void RefreshWallet() {
    if (VelPopupManager* popups = VelPopupManager::I()) popups->ShowWallet();
}

}  // namespace

void SkinView::Init(const SkinEntity* skin, SkinCell::SkinAction changeSkinAction) {
    changeSkinAction_ = std::move(changeSkinAction);
    const ParameterService& param = Service::Param();
    const int32_t rewardCoin = TruncateParam(param.GetParam("get_coin_by_skin_scene_reward_ads"));
    getSkinCoin_ = TruncateParam(param.GetParam("get_skin_coin"));   // the buy button's price, read first
    // Needs the two members set above: ShowTab copies changeSkinAction_ into every page and checks
    // the coins against getSkinCoin_, which would still be 0.
    UpdateNormalSkinView(skin);
    const Ref<SkinView> self(this);
    // Each tab keeps the pointer given to Init. It is only compared with list entries, never
    // dereferenced, so a skin that is not listed simply opens page 0.
    const auto wire = [self, skin](const Ref<SkinTabButton>& tab, SkinType type) {
        SkinTabButton* button = tab.Get();
        if (button == nullptr) return;
        const TabWords words = WordsOf(type);
        button->Init(
            [self, skin, type] {
                if (SkinView* view = self.Get()) view->ShowTab(type, skin);
            },
            WordColor(words.tab), WordColor(words.text));
    };
    wire(normalTabBtn_, SkinType::Normal);
    wire(specialTabBtn_, SkinType::Special);
    wire(itemTabBtn_, SkinType::Item);
    ShowUnlockSkinBtn();

    if (Text* text = rewardCoinText_.Get()) text->SetText("+" + std::to_string(rewardCoin));
    if (Text* text = unlockSkinText_.Get()) text->SetText(std::to_string(getSkinCoin_));
    if (Button* video = rewardCoinBtn_.Get()) {
        // Without this, a second Init would leave two listeners on the button and one tap would
        // ask for two videos.
        video->OnClick().RemoveAllListeners();
        video->OnClick().AddListener([self, rewardCoin] {
            Service::Ad().ShowRewardVideoAd(
                [self, rewardCoin] {
                    // Coins and wallet are updated even if the view has gone in the meantime; only
                    // the button refresh needs it. That refresh matters because the new coins may
                    // now cover the price.
                    Service::Player().AddCoin(rewardCoin);
                    RefreshWallet();
                    if (SkinView* view = self.Get()) view->ShowUnlockSkinBtn();
                },
                nullptr, [] { Service::Analytics().SendRewardType(RewardType::SkinCoin); });
        });
    }
}

void SkinView::UpdateNormalSkinView(const SkinEntity* skin) { ShowTab(SkinType::Normal, skin); }
void SkinView::UpdateSpecialSkinView(const SkinEntity* skin) { ShowTab(SkinType::Special, skin); }
void SkinView::UpdateItemView(const SkinEntity* skin) { ShowTab(SkinType::Item, skin); }

void SkinView::ShowTab(SkinType type, const SkinEntity* skin) {
    shownTab_ = type;
    if (Image* panel = scrollPanel_.Get()) panel->SetColor(WordColor(WordsOf(type).tab));
    SetShown(normalUnderOutLine_.Get(), type == SkinType::Normal);
    SetShown(specialUnderOutLine_.Get(), type == SkinType::Special);
    SetShown(itemUnderOutLine_.Get(), type == SkinType::Item);

    const std::vector<const SkinEntity*> list = Service::Skin().GetSkinTypeList(type);
    std::vector<SkinData> pages;
    const Ref<SkinView> self(this);
    // The last page takes what is left: 14 skins give pages of 6, 6 and 2, since min(14, 12 + 6)
    // stops at 14. An empty list gives no pages.
    for (size_t i = 0; i < list.size(); i += SkinData::kPerPage) {
        SkinData page;
        page.SkinList.assign(list.begin() + static_cast<std::ptrdiff_t>(i),
                             list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), i + SkinData::kPerPage)));
        page.OnClick = changeSkinAction_;
        page.OnSpecialPurchase = [self](const SkinEntity& s) {
            if (SkinView* view = self.Get()) view->OpenSpecialPurchase(s);
        };
        pages.push_back(std::move(page));
    }
    SkinScrollView* scroll = scrollView_.Get();
    // Must run before SelectCell below, which positions the pages and colours the dots made here.
    if (scroll != nullptr) scroll->UpdateData(pages);
    SetShown(UnlockSkinBtn.Get(), type == SkinType::Normal);
    SetShown(UnlockItemBtn.Get(), type == SkinType::Item);
    // Skins are matched by pointer, so `skin` has to be the same object the service lists.
    // Position 13 gives 13 / 6 = page 2, counted from 0.
    const auto at = std::find(list.begin(), list.end(), skin);
    const int page = at == list.end() ? 0 : static_cast<int>((at - list.begin()) / SkinData::kPerPage);
    if (scroll != nullptr) scroll->SelectCell(page);
    if (type == SkinType::Normal) ShowUnlockSkinBtn();
    // Has to come after the SetShown calls above, which show the draw button for the whole item
    // tab; this hides it again when no item is left to draw.
    if (type == SkinType::Item) ShowItemGachaBtn();
}

// Changes only whether the button reacts, not whether it is visible. Coins equal to the price are
// enough. Call it again whenever the coins or the skins left to draw change.
void SkinView::ShowUnlockSkinBtn() {
    Button* buy = UnlockSkinBtn.Get();
    if (buy == nullptr) return;
    buy->SetInteractable(Service::Skin().GetGachaSkin(SkinType::Normal) != nullptr &&
                         Service::Player().Coin() >= getSkinCoin_);
}

// Looks only at the items left, not at shownTab_, so it is meant to be called while the item tab
// is shown.
void SkinView::ShowItemGachaBtn() {
    SetShown(UnlockItemBtn.Get(), Service::Skin().GetGachaSkin(SkinType::Item) != nullptr);
}

// Passes on the same callback the cells use, so a bought skin is selected just like an owned one.
// Without a SpecialPurchase handler the tap does nothing.
void SkinView::OpenSpecialPurchase(const SkinEntity& skin) {
    if (SpecialPurchase) SpecialPurchase(skin, changeSkinAction_);
}

void SkinView::RemapReferences(const RefMap& map) {
    map.Remap(scrollView_);
    map.Remap(scrollPanel_);
    map.Remap(normalTabBtn_);
    map.Remap(specialTabBtn_);
    map.Remap(itemTabBtn_);
    map.Remap(UnlockSkinBtn);
    map.Remap(unlockSkinText_);
    map.Remap(rewardCoinBtn_);
    map.Remap(rewardCoinText_);
    map.Remap(UnlockItemBtn);
    map.Remap(BackBtn);
    map.Remap(normalUnderOutLine_);
    map.Remap(specialUnderOutLine_);
    map.Remap(itemUnderOutLine_);
}

}  // namespace quill
