#pragma once
// GameOverPopup: the result popup after a lost round (CoinResultPopup with the game-over
// rules). Its base coins are the round's coins as they are (no income rate); its claim video
// is RewardType::GameOverCoin; the new layout leaves by newSkipLevelBtn_ (the flow then asks
// for the skip-level video) or play again.

#include "screens/result/CoinResultPopup.h"

namespace quill {

class GameOverPopup final : public CoinResultPopup {
    QUILL_COMPONENT(GameOverPopup)
public:
    static const ResultPopupRules& GameOverRules();

protected:
    int32_t BaseCoinsOfRound() const override { return RoundCoins(); }
    const ResultPopupRules& Rules() const override { return GameOverRules(); }
    Button* NewLeaveButton() const override { return newSkipLevelBtn_.Get(); }
};

}  // namespace quill
