/*
 * Sells one skin for coins. Open creates the popup, runs Init to fill and wire it, then shows it;
 * a click on the button leads to Buy. Buy takes the coins first, then calls the buyer's handler,
 * and last starts the figure's jump, whose end hides the popup.
 */
#include "screens/reward/SpecialSkinPopup.h"

#include <string>

#include "common/Service.h"
#include "round/InGameUtility.h"
#include "screens/VelPopupManager.h"
#include "screens/reward/PopupSound.h"
#include "services/PlayerService.h"

namespace quill {

void SpecialSkinPopup::Init(const SkinEntity& skin, OnBought onClick) {
    BasePopup::Init();
    // Only the address is kept, so the entity must outlive the popup.
    skin_ = &skin;
    onClick_ = std::move(onClick);
    if (Text* price = coinText_.Get()) price->SetText(std::to_string(skin.Coin));
    if (Text* name = skinName_.Get()) name->SetText(skin.Name);
    if (SkinFigure* figure = figure_.Get()) figure->Show(skin, true);
    Button* buy = getCoinBtn_.Get();
    if (buy == nullptr) return;
    // A price of 500 locks the button at 499 coins and opens it at 500.
    buy->SetInteractable(Service::Player().Coin() >= skin.Coin);
    const Ref<SpecialSkinPopup> self(this);
    buy->OnClick().AddListener([self] {
        if (SpecialSkinPopup* popup = self.Get()) popup->Buy();
    });
}

SpecialSkinPopup* SpecialSkinPopup::Open(const SkinEntity& skin, OnBought onClick) {
    VelPopupManager* popups = VelPopupManager::I();
    SpecialSkinPopup* popup = popups != nullptr ? popups->Create<SpecialSkinPopup>(Popup::SpecialSkinPopup) : nullptr;
    if (popup == nullptr) return nullptr;
    popup->Init(skin, std::move(onClick));
    popup->Show();
    return popup;
}

void SpecialSkinPopup::Buy() {
    if (bought_ || skin_ == nullptr) return;
    Button* buy = getCoinBtn_.Get();
    if (buy != nullptr) buy->Owner()->SetActive(false);
    InGameUtility::PlayMediumVibration();
    if (!Service::Player().PayCoin(skin_->Coin)) {
        if (buy != nullptr) {
            buy->Owner()->SetActive(true);
            buy->SetInteractable(false);
        }
        return;
    }
    // Set before the handler and the jump, so a further Buy call returns at the top and cannot pay
    // twice.
    bought_ = true;
    PopupSound::Play(PopupSound::Unlock);
    if (VelPopupManager* popups = VelPopupManager::I()) popups->ShowWallet();
    if (onClick_) onClick_(*skin_);
    SkinFigure* figure = figure_.Get();
    if (figure == nullptr) return;               // without a figure the popup stays until closed
    // The jump ends later, so the callback holds a Ref and does nothing if the popup is gone by
    // then.
    const Ref<SpecialSkinPopup> self(this);
    figure->Joy([self] {
        if (SpecialSkinPopup* popup = self.Get()) popup->Hide();
    });
}

void SpecialSkinPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(coinText_);
    map.Remap(getCoinBtn_);
    map.Remap(skinName_);
    map.Remap(figure_);
}

}  // namespace quill
