#pragma once
// ClearPopup: the result popup after a won round (CoinResultPopup with the clear rules). Its
// base coins are the round's coins times the income rate of the player's income level; its
// claim video is RewardType::ClearCoin; the new layout leaves by newNextBtn_ or play again.

#include "screens/result/CoinResultPopup.h"

namespace quill {

class ClearPopup final : public CoinResultPopup {
    QUILL_COMPONENT(ClearPopup)
public:
    static const ResultPopupRules& ClearRules();

protected:
    int32_t BaseCoinsOfRound() const override;
    const ResultPopupRules& Rules() const override { return ClearRules(); }
    Button* NewLeaveButton() const override { return newNextBtn_.Get(); }
};

}  // namespace quill
