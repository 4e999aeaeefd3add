#pragma once
// CoinResultPopup: the result popup after a round, in one of two layouts chosen by the A/B flag
// IsNewResultUI. It pays out the coins of the round and offers to raise them for a rewarded
// video. ClearPopup and GameOverPopup are this popup with their own rules (ResultPopupRules)
// and base coins.
//
//   classic layout  the coins won, a claim button for the video (a multiplier, or a fixed bonus
//                   when no coin was picked up) and a next button that fades in late (Show)
//   new layout      a half-circle roulette with a swinging arrow (Roulette.h); the reward button
//                   stops it and, for a video, multiplies the coins by the factor under it; the
//                   leave buttons (next or skip level, and play again) pay the base coins
//   payout          every coin goes through PlayerService::AddCoin (saved at once) and the wallet
//                   shows the new balance; the base payout is paid at most once, and nothing
//                   after a video reward
//   videos          a video that fails, is cancelled or never reports back credits nothing and
//                   leaves every button as it was; a reward that arrives after the player left
//                   the popup credits nothing either
//
// The flow adds its own click actions to nextBtn_, newNextBtn_, newPlayAgainBtn_ and
// newSkipLevelBtn_ after InitResult; the popup's own actions, added in InitResult, run first.

#include <cstdint>
#include <vector>

#include "monetization/AnalyticsService.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "master/entities/StageOrderEntity.h"
#include "screens/flow/FlowPopups.h"
#include "screens/result/Roulette.h"

namespace quill {

// What differs between the clear popup and the game-over popup.
struct ResultPopupRules {
    const char* normalCoinPlusKey;   // the claim button's fixed bonus when no coin was picked up
    const char* bonusRateKey;        // chance that the fixed bonus is the larger one
    const char* bonusCoinPlusKey;    // the larger fixed bonus
    const char* bonusCoinMultKey;    // the claim button's multiplier
    RewardType claimReward;          // what the classic claim video is for
};

class CoinResultPopup : public ResultPopup {
public:
    static constexpr float kNextFadeSeconds = 0.5f;
    static constexpr float kCountUpSeconds = 0.6f;

    // ---- Parts (set by the popup's resource) -----------------------------------------------
    Ref<Button> RewardBtn;                       // classic: claim
    Ref<Text> coinText_;                         // classic: "+" and the coins
    Ref<Text> rewardMultText_;                   // classic: the claim label
    Ref<SceneObject> oldVictoryText_, newVictoryText_;
    Ref<SceneObject> oldCoinGroup_, newGetCoinGroup_;
    Ref<SceneObject> roulette_;
    Ref<Button> newRewardBtn_;
    Ref<Text> newCoinText_;                      // the coins times the factor under the arrow
    Ref<Text> newGetCoinText_;                   // the coins to be credited
    Ref<Image> rateCell_;                        // template of a segment (a disc, radially filled)
    Ref<Transform> cellParent_;
    Ref<Text> textMagnification_;                // template of a factor label
    Ref<RectTransform> bonusRouletteParent_;
    Ref<Transform> arrow_;
    Ref<CanvasGroup> nextBtnGroup_;              // classic: the group of nextBtn_ that fades in
    std::vector<ArrowRateValue> magnifyRateList_ = Roulette::DefaultSegments();

    // ---- What the flow calls ---------------------------------------------------------------
    void InitResult(const StageOrderEntity& order) override { Init(order); }
    void ShowResult() override { Show(); }
    using BasePopup::Init;
    using BasePopup::Show;
    void Init(const StageOrderEntity& order);
    // Classic: nextBtn_ fades in after "delay_show_no_thanks_btn" s. New layout: nothing.
    void Show(Callback showCB = nullptr) override;

    // ---- Layout and roulette ---------------------------------------------------------------
    void ActivateUI(bool isNewResult);
    void SetUpRoulette();
    void UpdateArrowIcon();
    void UpdateBonusRate();
    int DetermineBonusRate();                    // stops the arrow; the factor under it
    void DisableRewardBtn();
    void Update() override;                      // the arrow swings while it may

    // ---- Reads -----------------------------------------------------------------------------
    bool IsNewResult() const { return isNewResult_; }
    bool IsRewarded() const { return isRewarded_; }
    int32_t BaseCoins() const { return isNewResult_ ? coin_ : classicCoin_; }
    int32_t ClaimMultiplier() const { return mult_; }
    int32_t ClaimPlus() const { return plus_; }
    int BonusRateIndex() const { return bonusRateIndex_; }
    bool IsArrowMoving() const { return activeArrowMove_; }
    float ArrowRate() const { return arrowRate_; }
    int32_t CreditedCoins() const { return credited_; }   // what this popup has paid in all

    void RemapReferences(const RefMap& map) override;

protected:
    // The coins of the round before any video: the clear popup applies the income rate.
    virtual int32_t BaseCoinsOfRound() const = 0;
    virtual const ResultPopupRules& Rules() const = 0;
    // The new layout's leave button besides play again: next (clear) or skip level (game over).
    virtual Button* NewLeaveButton() const = 0;

private:
    void InitClassic();
    void InitNew();
    void OnClaim();
    void OnClassicNext();
    void OnRouletteReward();
    void OnNewLeave();
    void AskForVideo(RewardType type, std::function<void()> onReward);
    void PayBase(int32_t coins);
    void Credit(int32_t coins);
    void CountUp(Text* text, int32_t from, int32_t to, bool withPlus);
    void Listen(Button* button, void (CoinResultPopup::*action)());

    bool isNewResult_ = false;
    bool isRewarded_ = false;                    // a video reward has been credited
    bool isPaid_ = false;                        // the base payout or a reward has been credited
    bool isLeft_ = false;                        // a leave button was pressed
    int32_t classicCoin_ = 0;
    int32_t plus_ = 0;
    int32_t mult_ = 0;
    int32_t coin_ = 0;                           // the new layout's base coins
    int32_t credited_ = 0;
    int bonusRatePrevIndex_ = -1;
    int bonusRateIndex_ = 0;
    bool activeArrowMove_ = true;
    float arrowRate_ = Roulette::kStartArrowRate;
    Tween nextFade_;
    Tween countUp_;
};

// a × b held to 0..INT32_MAX: a payout never wraps and is never negative.
int32_t MultiplyCoins(int32_t coins, int32_t factor);

}  // namespace quill
