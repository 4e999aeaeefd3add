// The home panels on a small scene: the home screens built under a canvas, a booted game with a
// few master rows (served to the screens by a data manager in the scene), and an ad service that
// counts the interstitials asked for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Service.h"
#include "master/VelDataManager.h"
#include "monetization/AdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "screens/home/EnhancePanel.h"
#include "screens/home/HomePanel.h"
#include "screens/home/HomeScreens.h"
#include "screens/home/NewHomePanel.h"
#include "screens/home/SeasonProgress.h"
#include "services/StageService.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

// Every request is counted and then reported as failed through onFailed, so the screens take their
// path for "no ad available". The other two callbacks never run.
class CountingAds final : public AdService {
public:
    explicit CountingAds(Links links) : AdService(std::move(links)) {}
    int interstitials = 0;
    void ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow) override {
        ++interstitials;
        if (onFailed) onFailed();
    }
};

// Makes a flag row that is switched on; a test passes to Boot just the flags it needs.
ABTestEntity Flag(int32_t id, const char* keyword) {
    ABTestEntity row;
    row.Id = id;
    row.Keyword = keyword;
    row.IsTest = true;
    return row;
}

// One template serves the power and the income rows, which share these fields. Level 2, for
// example, gets the rate 1 + 0.1 * 2 = 1.2.
template <class Row>
Row Level(int32_t id, int32_t cost) {
    Row row;
    row.Id = id;
    row.Rate = 1 + 0.1f * static_cast<float>(id);
    row.Cost = cost;
    return row;
}

class HomeScreenTest : public test::PopupTest {
protected:
    // The order matters: the ad factory and the master rows are put in place before the game
    // boots, the scene's data manager then gets the filled model, and the screens are built last.
    // A change to data.model after this call does not go through these steps again.
    void Boot(std::vector<ParameterEntity> parameters, std::vector<ABTestEntity> flags = {}) {
        VelGameManager::Collaborators with = manager->GetCollaborators();
        with.MakeAdService = [this] {
            AdService::Links links;
            links.Param = manager->ParameterService.get();
            auto made = std::make_shared<CountingAds>(links);
            // A plain pointer to the service that the returned shared pointer owns; it stays null
            // until the factory has run.
            ads = made.get();
            return made;
        };
        manager->SetCollaborators(with);
        // Season 1 covers stages 1 to 10 and season 2 stages 11 to 25. The expected numbers in the
        // tests below follow from these two lengths.
        data.model.ParkourSeasonList = {test::Season(1, 10), test::Season(2, 15)};
        data.model.ParkourSeasonList[0].SeasonColor = "#FF0000";
        data.model.ParkourSeasonList[1].SeasonColor = "#00FF00";
        for (int id = 1; id <= 40; ++id) data.model.StageOrderList.push_back(test::Order(id, 1));
        for (int level = 1; level <= 5; ++level) {
            // Prices run from 100 for level 1 to 500 for level 5, and level 5 is the highest.
            data.model.PowerEnhanceList.push_back(Level<PowerEnhanceEntity>(level, 100 * level));
            data.model.IncomeEnhanceList.push_back(Level<IncomeEnhanceEntity>(level, 100 * level));
        }
        data.model.ABTestList = std::move(flags);
        data.model.ParameterList = std::move(parameters);
        BootConsent("Asia/Tokyo");
        // The screens read the master lists of the scene's data manager.
        SceneObject* master = SceneObject::Create("DataManager");
        master->AddComponent<VelDataManager>(DeliverySettings{}, nullptr, nullptr)->Model() = data.model;
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        home = BuildHomeScreens(*canvas);
    }
    // The tap goes through the UI system at the button's place on the screen, so the button and
    // its parents must be active. A null button ends only this helper, not the test that called
    // it.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        UiSystem& ui = world->System<UiSystem>();
        ui.Tap(ui.ScreenCenter(*button->Owner()), 3);
        Frames(2);
    }
    // The stage is written to the player and also passed to Init, so that both agree. The panel is
    // switched on each time because starting a round hides it; that allows a second call in the
    // same test.
    void ShowClassic(int32_t stage) {
        Player().CurrentStageNum = stage;
        home.classic->Owner()->SetActive(true);
        home.classic->Init(stage, [this] { ++starts; });
        Frames(1);
    }

    CountingAds* ads = nullptr;
    HomeScreens home;
    int starts = 0;
};

// Stage 12 lies in season 2, which begins after the 10 stages of season 1 and ends at 10 + 15 =
// 25. The cells count from the start of the season, so the first cell reads "Stage1" but stands
// for stage 11.
TEST_F(HomeScreenTest, TheSeasonBarOfStageTwelveNamesSeasonTwoWithFifteenCells) {
    Boot({test::Param("random_season_progress_interval_count", 10)});
    ShowClassic(12);
    EXPECT_EQ(home.classic->stageText_->GetText(), "STAGE12");
    SeasonProgress& bar = *home.classic->seasonProgress_;
    EXPECT_EQ(bar.seasonName_->GetText(), "Season 2");
    EXPECT_EQ(bar.CellCount(), 15);
    EXPECT_EQ(Service::Stage().NowSeasonId, 2);
    EXPECT_EQ(Service::Stage().CurrentSeasonLastStageNum, 25);
    const std::vector<SeasonCell*> cells = bar.transform_->Owner()->GetComponentsInChildren<SeasonCell>();
    // The size is asserted first because the lines below index into the cells.
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(cells[0]->name_->GetText(), "Stage1");
    EXPECT_TRUE(cells[0]->check_->ActiveSelf());     // stage 11: cleared
    EXPECT_FALSE(cells[1]->check_->ActiveSelf());    // stage 12: the current one
    EXPECT_FLOAT_EQ(cells[2]->canvas_->Alpha(), 0.5f);  // stage 13: locked
}

// The table ends at stage 25, so the next season takes its length from the interval parameter:
// stages 26 to 35, named "Season 3". The table has no third row, so the row with Id 2 is used
// again for it.
TEST_F(HomeScreenTest, BeyondTheSeasonTableTheBarTakesTheIntervalAndTheColoursGoRound) {
    Boot({test::Param("random_season_progress_interval_count", 10)});
    ShowClassic(31);
    EXPECT_EQ(home.classic->seasonProgress_->seasonName_->GetText(), "Season 3");
    EXPECT_EQ(home.classic->seasonProgress_->CellCount(), 10);   // stages 26-35
    EXPECT_EQ(Service::Stage().CurrentSeasonLastStageNum, 35);
    ASSERT_TRUE(Service::Stage().NowParkourStageSeasonEntity);
    EXPECT_EQ(Service::Stage().NowParkourStageSeasonEntity->Id, 2);
}

// The change comes at stage 21, which is still in the table's season 2 (stages 11 to 25). It fits
// two full intervals of 10 stages before season 3, and not the season lengths in the table.
TEST_F(HomeScreenTest, TheChaseStartOpensAtTheSeasonItIsLockedUntil) {
    struct Case {
        int stage;
        bool open;
    };
    Boot({test::Param("random_season_progress_interval_count", 10), test::Param("chase_unlock_season", 3)},
         {Flag(1, "test_lock_chase")});
    for (const Case c : {Case{20, false}, Case{21, true}}) {
        SCOPED_TRACE(c.stage);
        ShowClassic(c.stage);
        // Exactly one of the two buttons is active in each case; they share the decision and must
        // not be shown together.
        EXPECT_EQ(home.classic->chaseStartBtn_->Owner()->ActiveSelf(), c.open);
        EXPECT_EQ(home.classic->chaseLockBtn_->Owner()->ActiveSelf(), !c.open);
        if (!c.open) {
            EXPECT_EQ(home.classic->chaseUnlockSeasonText_->GetText(), "Unlock For Season3");
        }
    }
}

// Both starts reach the callback once, with or without an ad. The counter stays at 0 after stage 1
// and goes to 1 for stage 2, where the failed ad must not hold up the round.
TEST_F(HomeScreenTest, StartingFromStageOneShowsNoStartInterstitialAndLaterStagesDo) {
    Boot({}, {Flag(1, "test_interstitial_on_start")});
    ShowClassic(1);
    Tap(home.classic->escapeStartBtn_.Get());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ads->interstitials, 0);
    EXPECT_FALSE(home.classic->Owner()->ActiveSelf());
    EXPECT_EQ(Service::Stage().StartType, StartType::Escape);

    ShowClassic(2);
    Tap(home.classic->escapeStartBtn_.Get());
    EXPECT_EQ(starts, 2);   // no ad could be shown: the round starts at once
    EXPECT_EQ(ads->interstitials, 1);
}

// At level 4 the offer shows 500, the price of level 5 and not of the current level. Buying it
// leaves 1000 - 500 = 500 coins. Those would pay the same price again, so it is the end of the
// table that disables the button, not a lack of coins.
TEST_F(HomeScreenTest, ThePowerOfferShowsTheNextLevelsPriceAndMaxAtTheTop) {
    Boot({}, {Flag(1, "test_new_home_ui"), Flag(2, "test_enhance")});
    EnhancePanel& enhance = *home.fresh->enhancePanel_;
    Player().PowerEnhanceLevel = 4;
    Player().Coin = 1000;
    // The player's fields are set directly, so the panel has to be refreshed before its texts are
    // read.
    enhance.Refresh();
    EXPECT_EQ(enhance.power_.levelText->GetText(), "4\nLVL");
    EXPECT_EQ(enhance.power_.costText->GetText(), "500");
    // Refresh works on the hidden panel, but a real tap needs both the screen and the panel to be
    // active.
    home.fresh->Owner()->SetActive(true);
    enhance.Owner()->SetActive(true);
    Frames(1);
    Tap(enhance.power_.button.Get());    // pays for level 5
    EXPECT_EQ(Player().PowerEnhanceLevel, 5);
    EXPECT_EQ(Player().Coin, 500);
    EXPECT_EQ(enhance.power_.levelText->GetText(), "MAX\nLVL");
    EXPECT_EQ(enhance.power_.costText->GetText(), "MAX");
    EXPECT_FALSE(enhance.power_.button->Interactable());
}

// With 0 coins the price gives way to "FREE" and the video icon. The ad service's flag then
// decides whether the video can still be had: false greys the offer, true brings it back. Each
// change shows only after Refresh.
TEST_F(HomeScreenTest, WithoutCoinsTheOfferIsAVideoOncePerRoundAndThenGreyed) {
    Boot({}, {Flag(1, "test_new_home_ui"), Flag(2, "test_enhance")});
    EnhancePanel& enhance = *home.fresh->enhancePanel_;
    Player().IsTutorial = false;
    Player().Coin = 0;
    enhance.Refresh();
    EXPECT_EQ(enhance.power_.costText->GetText(), "FREE");
    EXPECT_TRUE(enhance.power_.movieImg->ActiveSelf());
    Service::Ad().IsValidPowerUpReward = false;   // used this round
    enhance.Refresh();
    EXPECT_FALSE(enhance.power_.button->Interactable());
    EXPECT_TRUE(enhance.power_.gray->ActiveSelf());
    Service::Ad().IsValidPowerUpReward = true;    // the round end re-arms it
    enhance.Refresh();
    EXPECT_EQ(enhance.power_.costText->GetText(), "FREE");
}

}  // namespace
}  // namespace quill
