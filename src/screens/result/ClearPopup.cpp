/*
 * Feeds CoinResultPopup with a won round's parameter keys and base coins; the rules are built once
 * and shared by reference.
 */
#include "screens/result/ClearPopup.h"

namespace quill {

const ResultPopupRules& ClearPopup::ClearRules() {
    static const ResultPopupRules rules{"clear_get_normal_coin_plus", "clear_bonus_rate", "clear_get_bonus_coin_plus",
                                        "clear_get_bonus_coin_mult", RewardType::ClearCoin};
    return rules;
}

int32_t ClearPopup::BaseCoinsOfRound() const { return ClearBaseCoins(RoundCoins()); }

}  // namespace quill
