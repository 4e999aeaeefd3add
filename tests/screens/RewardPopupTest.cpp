/*
 * Plays the treasure-box, skin-reveal and special-skin popups in a booted game and checks what the
 * player gains: coins, an equipped skin or item, or nothing when a video or payment fails. Master
 * rows are filled in before boot, and a few tests edit them again before opening the popup. Frames
 * are run by hand between presses so that fades and hiding can finish. In the box popup each
 * opened box costs a key, and a watched video refills the keys. Objects expected to vanish are
 * watched through Ref or weak_ptr, which do not keep them alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/camera/Camera.h"
#include "screens/reward/SelectBoxPopup.h"
#include "screens/reward/SkinRewardPopup.h"
#include "screens/reward/SpecialSkinPopup.h"
#include "screens/ResultPopupSupport.h"
#include "services/SkinService.h"

namespace quill {
namespace {

using test::kFrame;

// Supplies more prizes than the popup has boxes, twelve for nine, and helpers that open the boxes
// in cell order.
class RewardPopups : public test::ResultPopupTest {
protected:
    // Twelve box prizes (10, 20, ... 120) and one normal and one item skin.
    void BootBoxes() {
        // Each prize is at least 10, so a 0 in the popup's prize list can stand for the box with
        // the skin.
        for (int i = 1; i <= 12; ++i) {
            BoxCoinEntity row;
            row.Id = i;
            row.Coin = 10 * i;
            data.model.BoxCoinList.push_back(row);
        }
        data.model.SkinList = {test::Skin(1, SkinType::Normal, 0), test::Skin(2, SkinType::Normal, 1),
                               test::Skin(101, SkinType::Item, 1)};
        BootWith({{"reward_video_ad_result_timeout", 30}});
    }
    // A null skin gives boxes that hold coins alone. The frames after Show let the popup come up
    // before a test presses anything.
    SelectBoxPopup* OpenBox(const SkinEntity* skin) {
        auto* popup = popups->Create<SelectBoxPopup>(Popup::SelectBoxPopup);
        popup->InitReward(skin);
        popup->Show();
        Frames(12);
        return popup;
    }
    // Opens the first closed box; false when none can be opened.
    bool OpenABox(SelectBoxPopup& popup) {
        // Click returns false on a locked button, so the loop passes over boxes that cannot be
        // opened. Going in cell order lets a test match the opened boxes with the first entries of
        // Prizes().
        for (const Ref<BoxCell>& cell : popup.boxCells_)
            if (!cell->IsOpened() && cell->btn_->Click()) return true;
        return false;
    }
    // The lookup result is dereferenced unchecked, so the id must be in the SkinList the test has
    // set up.
    const SkinEntity& SkinRow(int id) {
        return *Service::Skin().GetSkinEntity(id);
    }
};

TEST_F(RewardPopups, ThreeKeysOpenThreeBoxesThenTheButtonsComeAndTheBoxesLock) {
    BootBoxes();
    SelectBoxPopup* popup = OpenBox(nullptr);
    EXPECT_EQ(popup->Prizes().size(), 9u);
    EXPECT_FALSE(popup->btnGroup_->Owner()->ActiveSelf());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(OpenABox(*popup));
    EXPECT_EQ(popup->KeyCount(), 0);
    EXPECT_FALSE(popup->keyCells_[0]->IsOn());
    // Six boxes with prizes are still closed here, so the missing key is what stops the press.
    EXPECT_FALSE(OpenABox(*popup)) << "no key left";
    const std::vector<int32_t>& prizes = popup->Prizes();
    EXPECT_EQ(Coins(), prizes[0] + prizes[1] + prizes[2]) << "each opened box's coins, saved";
    EXPECT_EQ(Player().Coin, Coins());
    Frames(12);
    EXPECT_TRUE(popup->btnGroup_->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->btnGroup_->Alpha(), 1);
}

TEST_F(RewardPopups, TwoRefillsOpenAllNineBoxesAndTheThirdTimeTheRetryButtonIsGone) {
    BootBoxes();
    SelectBoxPopup* popup = OpenBox(nullptr);
    // Three keys in each of three rounds open 3 * 3 = 9 boxes. Rounds 0 and 1 end with a refill;
    // after round 2 no closed box is left and the loop stops.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(OpenABox(*popup)) << "round " << round;
        Frames(12);
        // ActiveInHierarchy also counts a hidden parent, so this asks whether the player can see
        // the button, not just whether its own flag is on.
        const bool retryShown = popup->retryKeyBtn_->Owner()->ActiveInHierarchy();
        EXPECT_EQ(retryShown, round < 2) << "round " << round;
        if (!retryShown) break;
        ASSERT_TRUE(popup->retryKeyBtn_->Click());
        WatchVideo();
        EXPECT_EQ(popup->KeyCount(), 3);
        EXPECT_EQ(popup->RetryCount(), round + 1);
    }
    const std::vector<int32_t>& prizes = popup->Prizes();
    // The sum matches only if each of the nine boxes paid its own prize once.
    EXPECT_EQ(Coins(), std::accumulate(prizes.begin(), prizes.end(), 0));
    EXPECT_TRUE(popup->closeBtn_->Click());
}

TEST_F(RewardPopups, AFailedRefillVideoRefillsNothingAndThePopupCanBeClosed) {
    // Must be set before BootBoxes, which boots the game and passes it to the ad SDK.
    failVideos = true;
    BootBoxes();
    SelectBoxPopup* popup = OpenBox(nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(OpenABox(*popup));
    Frames(12);
    ASSERT_TRUE(popup->retryKeyBtn_->Click());
    Frames(10);
    EXPECT_EQ(popup->KeyCount(), 0);
    EXPECT_FALSE(OpenABox(*popup));
    // Taken before closing, because the plain popup pointer must not be used once the object is
    // destroyed; the Ref then turns false.
    const Ref<SceneObject> object(popup->Owner());
    ASSERT_TRUE(popup->closeBtn_->Click());
    Frames(12);
    EXPECT_FALSE(object) << "closed";
}

TEST_F(RewardPopups, WithASkinExactlyOneBoxHoldsItAndOpeningItEquipsTheSkin) {
    BootBoxes();
    SelectBoxPopup* popup = OpenBox(&SkinRow(2));
    const std::vector<int32_t>& prizes = popup->Prizes();
    ASSERT_EQ(prizes.size(), 9u);
    EXPECT_EQ(std::count(prizes.begin(), prizes.end(), 0), 1);
    // The position of the 0 among the prizes is also the index of the skin's cell.
    const size_t skinBox = static_cast<size_t>(std::find(prizes.begin(), prizes.end(), 0) - prizes.begin());
    EXPECT_TRUE(popup->boxCells_[skinBox]->HoldsSkin());
    ASSERT_TRUE(popup->boxCells_[skinBox]->btn_->Click());
    EXPECT_TRUE(Service::Skin().IsPlayerUnlock(2));
    EXPECT_EQ(Service::Player().PlayerSkinId(), 2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(RewardPopups, AnItemSkinInABoxIsEquippedAsTheItem) {
    BootBoxes();
    SelectBoxPopup* popup = OpenBox(&SkinRow(101));
    const std::vector<int32_t>& prizes = popup->Prizes();
    const size_t skinBox = static_cast<size_t>(std::find(prizes.begin(), prizes.end(), 0) - prizes.begin());
    ASSERT_TRUE(popup->boxCells_[skinBox]->btn_->Click());
    // An item skin goes into the player's item slot, not the skin slot that the normal skin used.
    EXPECT_EQ(Service::Player().PlayerItemId(), 101);
}

TEST_F(RewardPopups, ATableWithTooFewPrizesLocksTheEmptyBoxesAndTheKeysStillEnd) {
    BootBoxes();
    // The table is cut after boot but before the popup opens, and the popup deals its prizes from
    // the shortened table.
    data.model.BoxCoinList.resize(2);               // two prizes for nine boxes
    SelectBoxPopup* popup = OpenBox(nullptr);
    EXPECT_EQ(popup->Prizes().size(), 2u);
    ASSERT_TRUE(OpenABox(*popup));
    ASSERT_TRUE(OpenABox(*popup));
    // Two boxes used two of the three keys, so a key remains and the lack of a prize is what keeps
    // the others shut.
    EXPECT_FALSE(OpenABox(*popup)) << "the boxes without a prize stay shut";
    Frames(12);
    EXPECT_TRUE(popup->btnGroup_->Owner()->ActiveSelf()) << "with a key left and no box, the way out shows";
    EXPECT_FALSE(popup->retryKeyBtn_->Owner()->ActiveInHierarchy());
}

TEST_F(RewardPopups, TheSkinRevealCallsBackAfterOneAndAHalfSeconds) {
    BootBoxes();
    auto* normal = popups->Create<NormalSkinPopup>(Popup::NormalSkinPopup);
    normal->InitReward(&SkinRow(2));
    EXPECT_EQ(normal->skinName_->GetText(), "skin2");
    EXPECT_EQ(normal->Figure()->ShownState(), "Idle");
    int done = 0;
    normal->ShowAnimation([&] { ++done; });
    EXPECT_EQ(normal->Figure()->ShownState(), "Joy");
    // 1.4 seconds stop just short of the 1.5 second reveal and 0.2 more pass it, so the callback
    // is shown to come neither early nor twice.
    world->RunFor(1.4, kFrame);
    EXPECT_EQ(done, 0);
    world->RunFor(0.2, kFrame);
    EXPECT_EQ(done, 1);

    auto* item = popups->Create<ItemPopup>(Popup::ItemPopup);
    item->InitReward(&SkinRow(101));
    EXPECT_EQ(item->Figure()->ShownState(), "") << "an item plays no figure states";
    EXPECT_EQ(item->freeGetBtn_.Get(), nullptr) << "the item popup has no free path";
}

TEST_F(RewardPopups, ASkinWithAModelTurnsOnATurntableFilmedIntoATextureThatGoesWithThePopup) {
    BootBoxes();
    // Index 1 is the row with id 2, the skin shown below. The name selects the model, so it must
    // be set before InitReward.
    data.model.SkinList[1].Name = "Ninja";          // a shipped skin model
    auto* popup = popups->Create<NormalSkinPopup>(Popup::NormalSkinPopup);
    popup->InitReward(&SkinRow(2));
    SkinFigure* figure = popup->Figure();
    ASSERT_NE(figure->Texture(), nullptr);
    EXPECT_EQ(figure->Texture()->Width(), 1024);
    EXPECT_EQ(figure->Texture()->DepthBits(), 24);
    EXPECT_EQ(figure->rawImage_->Texture(), figure->Texture()->Name());
    // Keeps track of the turntable past the popup's end, when the figure pointer can no longer be
    // used.
    const Ref<SceneObject> turntable(figure->Turntable());
    ASSERT_TRUE(turntable);
    const Camera* camera = turntable->GetComponentInChildren<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->targetTexture, figure->Texture());
    EXPECT_NE(Camera::Main(), camera) << "a camera with a target is never the main camera";
    // A shared_ptr held here would itself keep the texture alive, and the expiry check at the end
    // would fail.
    const std::weak_ptr<RenderTexture> texture = figure->Texture();
    popup->Hide();
    Frames(12);
    EXPECT_FALSE(turntable) << "the turntable goes with the popup";
    EXPECT_TRUE(texture.expired()) << "and its texture is released";
}

TEST_F(RewardPopups, ASpecialSkinIsBoughtOnceForItsPriceThenThePopupHides) {
    data.model.SkinList = {test::Skin(201, SkinType::Special, 1)};
    data.model.SkinList[0].Coin = 3000;
    BootWith({});
    // One coin below the price and exactly the price: 3000 coins must be enough, and they leave a
    // balance of 0.
    const std::vector<std::pair<int32_t, bool>> cases = {{2999, false}, {3000, true}};
    for (const auto& [coins, affordable] : cases) {
        SCOPED_TRACE(coins);
        Player().Coin = coins;
        std::vector<int> bought;
        SpecialSkinPopup* popup = SpecialSkinPopup::Open(SkinRow(201), [&](const SkinEntity& s) { bought.push_back(s.Id); });
        ASSERT_NE(popup, nullptr);
        Frames(12);
        EXPECT_EQ(popup->coinText_->GetText(), "3000");
        EXPECT_EQ(popup->getCoinBtn_->Click(), affordable) << "the buy button is locked below the price";
        // A further press must neither charge again nor call back again; below the price it does
        // nothing either.
        popup->getCoinBtn_->Click();
        EXPECT_EQ(bought, affordable ? std::vector<int>{201} : std::vector<int>{}) << "handed over once";
        EXPECT_EQ(Coins(), affordable ? 0 : coins);
        const Ref<SceneObject> object(popup->Owner());
        world->RunFor(2.0, kFrame);
        EXPECT_EQ(static_cast<bool>(object), !affordable) << "a bought skin's popup hides after the jump";
        // The popup that sold nothing is still open and has to be closed before the next case
        // opens its own.
        if (object) popup->closeBtn_->Click();
        Frames(12);
    }
}

TEST_F(RewardPopups, APaymentThatFailsHandsNothingOver) {
    data.model.SkinList = {test::Skin(201, SkinType::Special, 1)};
    data.model.SkinList[0].Coin = 500;
    BootWith({});
    Player().Coin = 500;
    int bought = 0;
    SpecialSkinPopup* popup = SpecialSkinPopup::Open(SkinRow(201), [&](const SkinEntity&) { ++bought; });
    Frames(12);
    Player().Coin = 100;                           // spent elsewhere while the popup was open
    // The button was enabled while the balance was 500, so the payment has to check the coins
    // again at the press: 100 does not cover 500.
    popup->getCoinBtn_->Click();
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Coins(), 100);
    // The button stays visible but locked, since the skin is still unsold and the player can no
    // longer afford it.
    EXPECT_TRUE(popup->getCoinBtn_->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->getCoinBtn_->Interactable());
}

}  // namespace
}  // namespace quill
