#pragma once
// SpecialSkinPopup: a special skin bought with coins from the skin screen. It shows the skin on
// its stage (SkinFigure) with its price; the buy button is locked while the player's coins do
// not cover the price.
//
//   Init(skin, onClick)   the skin, its price (SkinEntity::Coin); onClick runs with the skin once
//                         it is paid for (the skin screen passes its unlock handler)
//   buying                the buy button goes, a medium vibration, PlayerService::PayCoin (saved),
//                         the wallet shows the new balance, onClick; then the figure jumps for
//                         joy and the popup hides when the jump has ended
//   Open(skin, onClick)   creates the popup through the popup manager, Init, Show
//
// A payment that fails (the coins went below the price after the popup opened) runs nothing and
// brings the buy button back, locked: the skin is never handed over unpaid.

#include <functional>

#include "master/entities/SkinEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/BasePopup.h"
#include "screens/reward/SkinFigure.h"

namespace quill {

class SpecialSkinPopup final : public BasePopup {
    QUILL_COMPONENT(SpecialSkinPopup)
public:
    using OnBought = std::function<void(const SkinEntity&)>;

    Ref<Text> coinText_;
    Ref<Button> getCoinBtn_;                     // buy
    Ref<Text> skinName_;
    Ref<SkinFigure> figure_;

    using BasePopup::Init;
    void Init(const SkinEntity& skin, OnBought onClick);
    static SpecialSkinPopup* Open(const SkinEntity& skin, OnBought onClick);

    bool IsBought() const { return bought_; }
    void RemapReferences(const RefMap& map) override;

private:
    void Buy();

    const SkinEntity* skin_ = nullptr;
    OnBought onClick_;
    bool bought_ = false;
};

}  // namespace quill
