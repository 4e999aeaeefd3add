#pragma once
// SkinView: the controls of the skin screen — three tabs (normal skins, special skins, items),
// the paged list of the shown tab, the buy button (the next normal skin for coins), the draw
// button (an item, free here), the video button (coins for a rewarded video) and the back
// button.
//
//   Init(skin, changeSkinAction)   the normal tab at the page of `skin`; the tabs always open
//                                  at the page of the skin given here; the video button
//   UpdateNormalSkinView / UpdateSpecialSkinView / UpdateItemView (skin)
//                                  a tab: colours from the word keys, the released skins of its
//                                  kind by SortOrder in pages of six, its buttons, the page of
//                                  `skin` (page 0 when it is not in the list)
//   ShowUnlockSkinBtn              the buy button is interactable only when a normal skin is
//                                  left to draw and the coins cover "get_skin_coin"
//   ShowItemGachaBtn               the draw button shows only while an item is left to draw
//
// Special skins not owned open their purchase (SpecialPurchase) instead of selecting.

#include <functional>
#include <string>

#include "master/entities/SkinEntity.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/skin/SkinCell.h"
#include "screens/skin/SkinScrollView.h"
#include "screens/skin/SkinTabButton.h"

namespace quill {

class SkinView final : public Component {
    QUILL_COMPONENT(SkinView)
public:
    Ref<SkinScrollView> scrollView_;
    Ref<Image> scrollPanel_;
    Ref<SkinTabButton> normalTabBtn_;
    Ref<SkinTabButton> specialTabBtn_;
    Ref<SkinTabButton> itemTabBtn_;
    Ref<Button> UnlockSkinBtn;
    Ref<Text> unlockSkinText_;
    Ref<Button> rewardCoinBtn_;
    Ref<Text> rewardCoinText_;
    Ref<Button> UnlockItemBtn;
    Ref<Button> BackBtn;
    Ref<SceneObject> normalUnderOutLine_;
    Ref<SceneObject> specialUnderOutLine_;
    Ref<SceneObject> itemUnderOutLine_;

    // The purchase of a special skin not owned: shows the special-skin popup with the skin and
    // `bought`, which runs after the player has paid. Empty: special skins cannot be bought here.
    std::function<void(const SkinEntity& skin, SkinCell::SkinAction bought)> SpecialPurchase;

    void Init(const SkinEntity* skin, SkinCell::SkinAction changeSkinAction);
    void UpdateNormalSkinView(const SkinEntity* skin);
    void UpdateSpecialSkinView(const SkinEntity* skin);
    void UpdateItemView(const SkinEntity* skin);
    void ShowUnlockSkinBtn();
    void ShowItemGachaBtn();

    SkinType ShownTab() const { return shownTab_; }
    void RemapReferences(const RefMap& map) override;

private:
    void ShowTab(SkinType type, const SkinEntity* skin);
    void OpenSpecialPurchase(const SkinEntity& skin);

    SkinCell::SkinAction changeSkinAction_;
    int32_t getSkinCoin_ = 0;
    SkinType shownTab_ = SkinType::None;
};

}  // namespace quill
