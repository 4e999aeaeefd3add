/*
 * Provides the game-over popup's table of setting keys and its claim reward type, built once on
 * first use and then shared.
 */
#include "screens/result/GameOverPopup.h"

namespace quill {

const ResultPopupRules& GameOverPopup::GameOverRules() {
    static const ResultPopupRules rules{"gameover_get_normal_coin_plus", "gameover_bonus_rate",
                                        "gameover_get_bonus_coin_plus", "gameover_get_bonus_coin_mult",
                                        RewardType::GameOverCoin};
    return rules;
}

}  // namespace quill
