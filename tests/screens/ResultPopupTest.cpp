/*
 * Checks the roulette's arithmetic by itself, then plays the clear and game-over popups in a
 * booted game and compares the coins credited with the expected payout. The popup tests keep one
 * order: balancing values and flags go in at boot, the round's coins follow, then a popup is
 * opened and its buttons are pressed while game time is run by hand. The video settings are read
 * during boot, so a test that changes them does so first. The coin balance carries over between
 * popups of one test, so the loops compare with the balance taken before the press.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "master/ParameterService.h"
#include "screens/result/ClearPopup.h"
#include "screens/result/GameOverPopup.h"
#include "screens/result/Roulette.h"
#include "screens/ResultPopupSupport.h"

namespace quill {
namespace {

using test::kFrame;

// ---- The roulette's rules ----------------------------------------------------------------------

TEST(Roulette, TheArrowSwingsAcrossTheHalfCircleAndBackOncePerSecondEachWay) {
    // The phase climbs to 180 and then folds back, with a period of 360: rate 270 gives 360 - 270
    // = 90, and rate 450 gives 450 - 360 = 90 again.
    const std::vector<std::pair<float, float>> phases = {
        {90, 90}, {180, 180}, {270, 90}, {360, 0}, {450, 90}, {540, 180}};
    for (const auto& [rate, phase] : phases) {
        EXPECT_NEAR(Roulette::ArrowPhase(rate), phase, 1e-3f) << "arrow rate " << rate;
        EXPECT_NEAR(Roulette::ArrowAngle(rate), phase - 90, 1e-3f);
    }
    // Percent runs against the phase, as (180 - phase) / 1.8, so a growing phase moves the arrow
    // towards the first segment.
    EXPECT_NEAR(Roulette::PercentUnderArrow(90), 50, 1e-3f) << "straight up is the middle";
    EXPECT_NEAR(Roulette::PercentUnderArrow(180), 0, 1e-3f) << "phase 180 points left, at percent 0";
}

TEST(Roulette, TheGamesWheelAndTheSegmentUnderEachPercent) {
    const std::vector<ArrowRateValue> wheel = Roulette::DefaultSegments();
    std::vector<float> rates;
    std::vector<int> factors;
    float sum = 0;
    // The shares must add up to 100, because the arrow's percent runs from 0 to 100 and each value
    // has to fall inside a segment.
    for (const ArrowRateValue& segment : wheel) {
        rates.push_back(segment.Rate);
        factors.push_back(segment.MagnifyRate);
        sum += segment.Rate;
    }
    EXPECT_EQ(rates, (std::vector<float>{10, 20, 40, 20, 10}));
    EXPECT_EQ(factors, (std::vector<int>{2, 3, 4, 3, 2}));
    EXPECT_FLOAT_EQ(sum, 100);
    EXPECT_LE(wheel.size(), Roulette::SegmentColors().size());

    // The running sums 10, 30, 70, 90 and 100 are the segments' upper ends, and an end still
    // belongs to its own segment: 70 is in segment 2, 70.1 in segment 3. A percent past the last
    // end, such as 120, falls back to segment 0.
    const std::vector<std::pair<float, int>> segments = {
        {0, 0}, {10, 0}, {10.5f, 1}, {30, 1}, {50, 2}, {70, 2}, {70.1f, 3}, {95, 4}, {100, 4}, {120, 0}};
    for (const auto& [percent, index] : segments)
        EXPECT_EQ(Roulette::SegmentAt(wheel, percent), index) << "percent " << percent;
}

TEST(Roulette, FactorLabelsSitOnTheMiddleOfTheirBands) {
    const std::vector<ArrowRateValue> wheel = Roulette::DefaultSegments();
    // The labels sit at radius 220 / 1.4 = 157.14 and are placed from the centre of the rectangle,
    // so the middle one is at y = 157.14 - 110 = 47.14.
    const float w = 440, h = 220, r = w / 2 / 1.4f;
    const Vector2 middle = Roulette::FactorLabelPosition(wheel, 2, w, h);
    EXPECT_NEAR(middle.x, 0, 1e-3f);
    EXPECT_NEAR(middle.y, r - h / 2, 1e-3f);
    // The band's middle is 5 percent, and 180 - 5 * 1.8 = 171 degrees.
    const Vector2 first = Roulette::FactorLabelPosition(wheel, 0, w, h);  // band 0..10: 171 degrees
    EXPECT_NEAR(first.x, r * std::cos(171 * Mathf::Deg2Rad), 1e-3f);
    EXPECT_LT(first.x, 0) << "the first segment is on the left";
}

TEST(Roulette, PayoutsAreHeldToTheInt32Range) {
    EXPECT_EQ(MultiplyCoins(12, 3), 36);
    // 2^30 * 3 is 3,221,225,472, which is above the int32 maximum of 2,147,483,647, so the product
    // is held there instead of wrapping.
    EXPECT_EQ(MultiplyCoins(1 << 30, 3), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MultiplyCoins(12, -3), 0) << "a negative factor from bad data pays nothing";
}

// ---- The popups in a booted game ----------------------------------------------------------------

class ResultPopups : public test::ResultPopupTest {
protected:
    // Boots the classic layout. A bonus rate of 0 leaves the larger bonus out of the draw unless a
    // test overrides it.
    void Classic(int coins, std::map<std::string, float> extra = {}) {
        std::map<std::string, float> params = {{"clear_get_normal_coin_plus", 50}, {"clear_bonus_rate", 0},
                                               {"clear_get_bonus_coin_plus", 100}, {"clear_get_bonus_coin_mult", 3},
                                               {"gameover_get_normal_coin_plus", 30}, {"gameover_bonus_rate", 0},
                                               {"gameover_get_bonus_coin_mult", 2}, {"delay_show_no_thanks_btn", 1}};
        // Overrides must be merged before BootWith, which turns each pair into a master row.
        for (const auto& [key, value] : extra) params[key] = value;
        BootWith(params);
        RoundWithCoins(coins);
    }
    // Boots the roulette layout through its A/B flag; the 20 coins are the stake when the round
    // brought none.
    void NewLayout(int coins) {
        BootWith({{"roulette_plus_coin", 20}}, {"test_new_result_ui"});
        RoundWithCoins(coins);
    }
    // InitResult comes before ShowResult, and one frame is run afterwards. That frame also moves a
    // roulette arrow, which matters to a test that counts frames.
    template <class T>
    T* Open(const char* resource) {
        T* popup = MakeScenePopup<T>(resource);
        popup->InitResult(StageOrderEntity{});
        popup->ShowResult();
        Frames(1);
        return popup;
    }
    ClearPopup* OpenClear() { return Open<ClearPopup>(kClearPopupResource); }
    GameOverPopup* OpenGameOver() { return Open<GameOverPopup>(kGameOverPopupResource); }
};

TEST_F(ResultPopups, ClassicClearWith12CoinsPays36ForTheVideoAnd12Without) {
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "video" : "no video");
        // Only the first pass boots. The second popup opens in the same game with the same 12-coin
        // round, on top of the 36 coins already earned.
        if (watch) Classic(12);
        ClearPopup* popup = OpenClear();
        EXPECT_EQ(popup->rewardMultText_->GetText(), "CLAIM x3");
        const int32_t before = Coins();
        if (watch) {
            ASSERT_TRUE(popup->RewardBtn->Click());
            WatchVideo();
            EXPECT_EQ(Coins(), before + 36);
            EXPECT_FALSE(popup->RewardBtn->Owner()->ActiveSelf()) << "the claim button goes";
        }
        world->RunFor(1.6, kFrame);                // the next button has faded in
        ASSERT_TRUE(popup->nextBtn_->Click());
        EXPECT_EQ(Coins(), before + (watch ? 36 : 12)) << "after a video the next button pays nothing more";
        EXPECT_EQ(Player().Coin, Coins()) << "credited in the player record";
    }
}

TEST_F(ResultPopups, ClassicWithoutCoinsOffersTheFixedBonus) {
    // This replaces the 0 from Classic, so the offer is 100 and not 50. The factor of 3 plays no
    // part, as it would multiply zero coins.
    Classic(0, {{"clear_bonus_rate", 1}});          // every draw gives the larger bonus
    ClearPopup* popup = OpenClear();
    EXPECT_EQ(popup->rewardMultText_->GetText(), "CLAIM +100");
    ASSERT_TRUE(popup->RewardBtn->Click());
    WatchVideo();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(popup->coinText_->GetText(), "+100");
}

TEST_F(ResultPopups, AVideoMultipliedPayoutStopsAtTheInt32Limit) {
    Classic(1 << 30);
    // With 5 coins already there, adding a payout of the int32 maximum would overflow, so the
    // balance needs its own limit besides the one on the payout.
    Player().Coin = 5;
    ClearPopup* popup = OpenClear();
    ASSERT_TRUE(popup->RewardBtn->Click());
    WatchVideo();
    EXPECT_EQ(popup->CreditedCoins(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Coins(), std::numeric_limits<int32_t>::max()) << "the balance does not wrap either";
}

TEST_F(ResultPopups, TheNextButtonFadesInLateAndPaysTheBaseOnce) {
    Classic(7);
    ClearPopup* popup = OpenClear();
    EXPECT_FALSE(popup->nextBtn_->Click()) << "not before delay_show_no_thanks_btn";
    // 1.6 seconds cover the 1 second delay set in Classic and the fade after it.
    world->RunFor(1.6, kFrame);
    EXPECT_FLOAT_EQ(popup->nextBtnGroup_->Alpha(), 1);
    ASSERT_TRUE(popup->nextBtn_->Click());
    popup->nextBtn_->Click();
    EXPECT_EQ(Coins(), 7) << "a second press pays nothing more";
}

TEST_F(ResultPopups, TheClearPopupAppliesTheIncomeRateAndTheGameOverPopupDoesNot) {
    // Both rows must be in the lists before Classic boots the game. Id 99 stays clear of the ids
    // that BootWith counts up from 1.
    IncomeEnhanceEntity level3;
    level3.Id = 3;
    level3.Rate = 1.5f;
    data.model.IncomeEnhanceList.push_back(level3);
    ABTestEntity enhance;
    enhance.Id = 99;
    enhance.Keyword = "test_enhance";
    enhance.IsTest = true;
    data.model.ABTestList.push_back(enhance);
    Classic(9);
    Player().IncomeEnhanceLevel = 3;
    // 9 * 1.5 = 13.5, and the fraction is dropped. The game-over popup keeps the plain 9 from the
    // same round.
    EXPECT_EQ(OpenClear()->BaseCoins(), 13);
    EXPECT_EQ(OpenGameOver()->BaseCoins(), 9);
}

TEST_F(ResultPopups, AVideoThatCannotBeShownCreditsNothingAndLeavesTheButtons) {
    // BootWith hands this to the ad SDK's settings, so setting it after Classic would leave the
    // videos working.
    failVideos = true;
    Classic(12);
    GameOverPopup* popup = OpenGameOver();
    ASSERT_TRUE(popup->RewardBtn->Click());
    Frames(3);
    EXPECT_FALSE(Sdk().IsFullscreenShowing());
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(popup->RewardBtn->Owner()->ActiveSelf()) << "the claim button stays";
    world->RunFor(1.6, kFrame);
    ASSERT_TRUE(popup->nextBtn_->Click());
    EXPECT_EQ(Coins(), 12) << "the base payout is still paid";
}

TEST_F(ResultPopups, ARewardThatArrivesAfterThePlayerLeftCreditsNothingMore) {
    // With a 3 second video, the first 1.6 seconds end before the reward and the next 2.0 reach
    // 3.6 seconds, past it.
    videoSeconds = 3;
    Classic(12);
    ClearPopup* popup = OpenClear();
    ASSERT_TRUE(popup->RewardBtn->Click());
    world->RunFor(1.6, kFrame);
    ASSERT_TRUE(popup->nextBtn_->Click());          // pressed while the video still runs
    EXPECT_EQ(Coins(), 12);
    world->RunFor(2.0, kFrame);                // the reward arrives now
    ASSERT_TRUE(Sdk().PressClose());
    Frames(2);
    EXPECT_EQ(Coins(), 12);
}

TEST_F(ResultPopups, TheNeedleStopsWhereTheArrowIsWhenTheRewardButtonIsPressed) {
    // 6 degrees a frame from straight up (phase 90): the segment after n frames.
    const std::vector<std::pair<int, int>> stops = {{0, 2}, {5, 2}, {10, 1}, {14, 0}, {30, 2}, {45, 4}};
    NewLayout(10);
    // The rate after n frames is 90 + 6n. After 10 frames the phase is 150, so the percent is 30 /
    // 1.8 = 16.7, in segment 1. After 45 frames the rate is 360, the phase 0 and the percent 100,
    // in segment 4.
    for (const auto& [frames, factorIndex] : stops) {
        // Open is not used here, because its extra frame would move the arrow 6 degrees beyond the
        // table.
        ClearPopup* popup = MakeScenePopup<ClearPopup>(kClearPopupResource);
        popup->InitResult(StageOrderEntity{});
        popup->ShowResult();
        Frames(frames);
        ASSERT_TRUE(popup->newRewardBtn_->Click());
        EXPECT_EQ(popup->BonusRateIndex(), factorIndex) << "after " << frames << " frames";
        EXPECT_FALSE(popup->IsArrowMoving());
        const float stoppedAt = popup->ArrowRate();
        Frames(5);
        EXPECT_FLOAT_EQ(popup->ArrowRate(), stoppedAt) << "the arrow stays where it stopped";
        ASSERT_TRUE(Sdk().IsFullscreenShowing());
        const int32_t before = Coins();
        WatchVideo();
        // The factor comes from the popup's own list, so the payout check follows the wheel in
        // use: a factor of 3 turns the 10 coins into 30.
        const int factor = popup->magnifyRateList_[static_cast<size_t>(factorIndex)].MagnifyRate;
        EXPECT_EQ(Coins(), before + 10 * factor);
        EXPECT_EQ(popup->newCoinText_->GetText(), std::to_string(10 * factor));
        // Each pass needs a new popup whose arrow starts straight up, so the old one is removed
        // first.
        world->Destroy(popup->Owner());
        world->RunFor(1.0, kFrame);                // the next video loads
    }
}

TEST_F(ResultPopups, TheNewLayoutWithoutCoinsPlaysForTheRoulettePlusCoinsAndSwapsTheBanners) {
    NewLayout(0);
    ClearPopup* popup = OpenClear();
    EXPECT_EQ(popup->BaseCoins(), 20);
    EXPECT_EQ(popup->newGetCoinText_->GetText(), "+20");
    EXPECT_TRUE(Service::Ad().MAXRectangleBannerAdInstance.IsShow);
    EXPECT_FALSE(popup->nextBtn_->Owner()->ActiveSelf()) << "the classic parts are hidden";
    ASSERT_TRUE(popup->newNextBtn_->Click());
    // Leaving pays the stake of 20 unmultiplied. The roulette button is locked at the same time,
    // so a multiplied payout cannot follow.
    EXPECT_EQ(Coins(), 20);
    EXPECT_FALSE(Service::Ad().MAXRectangleBannerAdInstance.IsShow);
    EXPECT_FALSE(popup->newRewardBtn_->Interactable());
}

TEST_F(ResultPopups, AFailedRouletteVideoKeepsTheFactorAndTheBasePayoutIsPaidOnceOnly) {
    failVideos = true;
    NewLayout(10);
    GameOverPopup* popup = OpenGameOver();
    ASSERT_TRUE(popup->newRewardBtn_->Click());
    // The first press stops the arrow and fixes the factor. A retry after the failed video must
    // not give the player another spin.
    const int stopped = popup->BonusRateIndex();
    Frames(10);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(popup->newRewardBtn_->Click()) << "the button stays usable";
    EXPECT_EQ(popup->BonusRateIndex(), stopped) << "with the same factor";
    ASSERT_TRUE(popup->newSkipLevelBtn_->Click());  // the skip-level video of the flow fails...
    ASSERT_TRUE(popup->newPlayAgainBtn_->Click());  // ...and the player plays again
    // If each of the two presses credited the base, the balance would be 20.
    EXPECT_EQ(Coins(), 10) << "the base coins once";
}

}  // namespace
}  // namespace quill
