// The skin screen over a booted game: pages and dots, owned, locked and equipped cells, buying
// with too few coins and after a video, equipping, the item draw and special skins.

#include <gtest/gtest.h>

#include "common/Service.h"
#include "monetization/AdService.h"
#include "platform/core/World.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/ui/UiSystem.h"
#include "round/CharacterView.h"
#include "screens/BuiltInResources.h"
#include "screens/skin/SkinPresenter.h"
#include "screens/skin/SkinScene.h"
#include "screens/skin/SkinView.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

// Normal skins 1-13 (release orders 1-13, shown in id order), items 21-22, special 31.
class SkinScreenTest : public test::GameTest {
protected:
    // The shortened ad timings and automatic closing let a rewarded video load, play and end by
    // itself within a few dozen simulated frames. Master data is filled here but the game is not
    // booted yet, so a test can still change data.model before it calls OpenOwning.
    void SetUp() override {
        GameTest::SetUp();
        SdkSettings quick;
        quick.ads.initializeSeconds = 0.1;
        quick.ads.rewarded.loadSeconds = 0.2;
        quick.ads.rewarded.durationSeconds = 0.5;
        quick.ads.rewarded.close = AdCloseMode::Auto;
        SdkSettings::Use(quick);
        for (int32_t id = 1; id <= 13; ++id) data.model.SkinList.push_back(test::Skin(id, SkinType::Normal, id, id));
        for (int32_t id = 21; id <= 22; ++id) data.model.SkinList.push_back(test::Skin(id, SkinType::Item, id - 20, id));
        SkinEntity special = test::Skin(31, SkinType::Special, 1, 1);
        special.Coin = 500;
        data.model.SkinList.push_back(special);
        // The price of a skin and the reward of one video are both 300, so a player with no coins
        // can afford exactly one skin after one video and ends at 0 again.
        data.model.ParameterList = {test::Param("get_skin_coin", 300), test::Param("get_coin_by_skin_scene_reward_ads", 300),
                                    test::Param("show_normal_skin_popup_by_gift_param", 1)};
    }
    void TearDown() override {
        GameTest::TearDown();
        // The settings put in place by SetUp are shared beyond this fixture, so they are put back
        // last, after the game has been torn down.
        SdkSettings::Reset();
    }
    // Boots owning skins 1..`owned` and item 21, wearing `equipped`, and opens the screen.
    void OpenOwning(int32_t owned, int32_t equipped) {
        // Boot comes first because the services used below belong to the booted game. Ownership
        // and equipment are written before the scene is built, since the screen picks its opening
        // page and cell marks from them.
        Boot();
        Service::Ad().LoadAdOnBoot();
        for (int32_t id = 1; id <= owned; ++id) Service::Skin().CreatePlayerSkin(id);
        Service::Skin().CreatePlayerSkin(21);
        Service::Player().SetPlayerSkinId(equipped);
        Service::Player().SetPlayerItemId(21);
        BuildSkinScene();
        Frames(30);
        presenter = world->FindObjectOfType<SkinPresenter>();
        view = world->FindObjectOfType<SkinView>();
        // ASSERT_NE leaves the function it stands in with a plain return, so this helper has to
        // return void.
        ASSERT_NE(view, nullptr);
    }
    // Follows the view's reference afresh on each call, so it may be used only after OpenOwning
    // has set view.
    SkinScrollView& Scroll() { return *view->scrollView_.Get(); }
    // Both numbers count from zero. A page holds six cells, so list index i sits on page i / 6 at
    // cell i % 6: index 7 is Cell(1, 1). After a tab change the same call reaches the cells of the
    // tab now shown.
    SkinCell& Cell(int page, int index) { return *Scroll().Page(page)->skinCells_[static_cast<size_t>(index)].Get(); }
    void Frames(int n) { world->RunFrames(n, test::kFrame); }

    // Null until OpenOwning looks them up. The objects belong to the world, so the fixture never
    // deletes them.
    SkinPresenter* presenter = nullptr;
    SkinView* view = nullptr;
};

// Thirteen skins at six a page give 6 + 6 + 1, hence three pages. Skin 8 has list index 7, which
// is page 1, cell 1, and its neighbour in cell 2 is skin 9, the first one not owned.
TEST_F(SkinScreenTest, ThirteenSkinsMakeThreePagesAndTheEquippedOneOpensItsPage) {
    OpenOwning(8, 8);   // list index 7: the second page
    EXPECT_EQ(Scroll().PageCount(), 3);
    EXPECT_EQ(Scroll().SelectedPage(), 1);
    EXPECT_TRUE(Scroll().IsDotWhite(1));
    EXPECT_FALSE(Scroll().IsDotWhite(0));
    EXPECT_TRUE(Cell(1, 1).IsEquipped());
    EXPECT_FALSE(Cell(1, 1).IsLocked());
    EXPECT_TRUE(Cell(1, 2).IsLocked()) << "skin 9 is not owned";
    EXPECT_FALSE(Cell(1, 2).skinBtn_->Interactable());
    // Page 2, cell 1 would be list index 13, one past the last skin at index 12. The spare cell
    // stays in the page but is switched off.
    EXPECT_FALSE(Scroll().Page(2)->skinCells_[1]->Owner()->ActiveSelf()) << "the last page holds one skin";
}

// Follows the balance through 0, 300 and 0: the buy button is locked, a video pays the price, and
// the purchase takes it all.
TEST_F(SkinScreenTest, TooFewCoinsLockTheBuyButtonUntilAVideoBringsThePrice) {
    OpenOwning(1, 1);
    ASSERT_EQ(Service::Player().Coin(), 0);
    EXPECT_FALSE(view->UnlockSkinBtn->Interactable());
    // Calls the presenter directly, past the locked button, to show that the purchase itself also
    // refuses when the coins are missing.
    presenter->BuyNormalSkin();
    EXPECT_EQ(Service::Player().PlayerSkinId(), 1) << "nothing bought without the coins";
    view->rewardCoinBtn_->Click();
    // The reward arrives over simulated time, so the world has to run through the shortened video
    // before the balance is read.
    Frames(40);
    EXPECT_EQ(Service::Player().Coin(), 300);
    ASSERT_TRUE(view->UnlockSkinBtn->Interactable());
    view->UnlockSkinBtn->Click();
    EXPECT_EQ(Service::Player().Coin(), 0);
    EXPECT_EQ(Player().PlayerNormalSkinParamCount, 1) << "one step of the gift progress";
    EXPECT_EQ(Service::Player().PlayerSkinId(), 2) << "the next skin of the draw is granted and worn";
    EXPECT_TRUE(Service::Skin().IsPlayerUnlock(2));
}

TEST_F(SkinScreenTest, ClickingAnOwnedSkinWearsItForTheNextRound) {
    OpenOwning(3, 1);
    // Cell 2 of the first page is skin 3. The click has to reach the player record and the
    // presenter's model, and the mark must leave skin 1 in cell 0 so that two cells are not marked
    // at once.
    Cell(0, 2).skinBtn_->Click();
    EXPECT_EQ(Service::Player().PlayerSkinId(), 3);
    EXPECT_EQ(presenter->Model().Skin()->Id, 3);
    EXPECT_TRUE(Cell(0, 2).IsEquipped());
    EXPECT_FALSE(Cell(0, 0).IsEquipped());
}

// Item 21 is already owned, so 22 is the one item left and the draw has a single possible result.
// No random seed is needed.
TEST_F(SkinScreenTest, TheDrawButtonHidesOnceEveryItemIsOwned) {
    OpenOwning(1, 1);
    view->itemTabBtn_->btn_->Click();
    EXPECT_EQ(view->ShownTab(), SkinType::Item);
    ASSERT_TRUE(view->UnlockItemBtn->Owner()->ActiveSelf());
    // On the item tab, cell 1 holds item 22. It must be looked at before the draw, which turns it
    // into an owned item.
    EXPECT_TRUE(Cell(0, 1).quetion_->ActiveSelf()) << "an unowned item shows a question mark";
    view->UnlockItemBtn->Click();
    EXPECT_EQ(Service::Player().PlayerItemId(), 22);
    EXPECT_FALSE(view->UnlockItemBtn->Owner()->ActiveSelf());
    EXPECT_EQ(Service::Player().PlayerSkinId(), 1) << "an item leaves the skin as it is";
}

TEST_F(SkinScreenTest, AnUnownedSpecialSkinOpensItsPurchaseInsteadOfBeingWorn) {
    OpenOwning(1, 1);
    int asked = 0;
    // Stands in for the purchase popup. The handler captures a local counter by reference, so the
    // view must not call it after this test body ends. Running bought is what grants and equips
    // the skin, so the checks below cover that callback as well.
    view->SpecialPurchase = [&](const SkinEntity& skin, SkinCell::SkinAction bought) {
        ++asked;
        EXPECT_EQ(skin.Id, 31);
        bought(skin);   // as the popup does after the payment
    };
    view->specialTabBtn_->btn_->Click();
    Cell(0, 0).skinBtn_->Click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Service::Player().PlayerSkinId(), 31);
    EXPECT_TRUE(Service::Skin().IsPlayerUnlock(31));
}

TEST_F(SkinScreenTest, TheSkinChosenHereIsTheOneTheNextRoundsPlayerWears) {
    // List index 2 is skin 3. The name is set before the boot because it selects the model
    // template loaded further down.
    data.model.SkinList[2].Name = "Sprinter";   // skin 3 has a model among the built-in skins
    OpenOwning(3, 1);
    Cell(0, 2).skinBtn_->Click();
    ASSERT_EQ(Service::Player().PlayerSkinId(), 3);
    // The player of the next round dresses itself from the record, as a character does.
    SceneObject* player = SceneObject::Create("Player");
    // The child has to exist before SetPlayerSkin runs, because the skin model is placed beneath
    // it.
    SceneObject* modelRoot = player->CreateChild("CharacterModel");
    player->AddComponent<CharacterView>()->SetPlayerSkin();
    const SceneObject* original = LoadBuiltInTemplate("Prefabs/Skin/Sprinter");
    ASSERT_NE(original, nullptr);
    // Exactly one child means that the model was attached once, and comparing names with the
    // template shows that it is the right one.
    ASSERT_EQ(modelRoot->Children().size(), 1u);
    EXPECT_EQ(modelRoot->Children()[0]->Name(), original->Name());
}

TEST_F(SkinScreenTest, DraggingTheListLeftTurnsToTheNextPageAndItsDot) {
    OpenOwning(1, 1);
    ASSERT_EQ(Scroll().SelectedPage(), 0);
    UiSystem& ui = world->System<UiSystem>();
    const Vector2 centre = ui.ScreenCenter(*view->scrollPanel_->Owner());
    // Moving the pointer to a smaller x pulls the content left and brings in the page on the
    // right. The frames that follow give the list time to settle, which the position check depends
    // on.
    ui.Drag(centre, {centre.x - 400, centre.y}, 8);
    Frames(20);
    EXPECT_EQ(Scroll().SelectedPage(), 1);
    EXPECT_TRUE(Scroll().IsDotWhite(1));
    EXPECT_NEAR(Scroll().Page(1)->CurrentPosition(), 0, 1e-3f) << "the second page stands in the middle";
}

}  // namespace
}  // namespace quill
