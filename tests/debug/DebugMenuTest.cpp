/*
 * Drives the debug menu as a player would, with key presses and button clicks over a running
 * round, and then reads the titles, colours and services that changed. The fixture builds the menu
 * once per test, and each helper runs frames after its input so that the menu can react before the
 * next check. Item positions are part of what is tested: the tests address rows by index, so
 * reordering a page breaks them. The clock and its manual offset are shared state that TearDown
 * has to reset.
 */
#include <gtest/gtest.h>

#include "debug/DebugActions.h"
#include "debug/DebugItems.h"
#include "debug/DebugListView.h"
#include "debug/DebugPresenter.h"
#include "debug/DebugService.h"
#include "debug/Menu.h"
#include "platform/input/Input.h"
#include "platform/os/AppFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "round/RoundFixture.h"
#include "services/PlayerService.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

using namespace DebugMenu;

// The menu over a round scene, with its settings in a folder of its own.
class DebugMenuTest : public RoundFixture {
protected:
    // The base scene comes first, then the data folder and the fixed clock, and only then the
    // menu, so the menu is built with the test's own folder and time already in place.
    void SetUp() override {
        RoundFixture::SetUp();
        AppFolders::SetDataDir(folder_.path());
        VelTimeUtil::SetDeviceClock([] {
            return std::chrono::local_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours(12);
        });
        menu_ = BuildDebugMenu();
        Frames();
    }
    void TearDown() override {
        VelTimeUtil::SetManualOffset(0);
        VelTimeUtil::SetDeviceClock(nullptr);
        RoundFixture::TearDown();
    }
    // The frames between down and up let the press be seen while the key is held; those after the
    // release let the next Press count as a new one.
    void Press(KeyCode key) {
        Input::System().KeyDown(key);
        Frames();
        Input::System().KeyUp(key);
        Frames();
    }
    // The newest open list (nullptr when none).
    DebugListView* OpenList() const {
        // The search keeps the last match, so the newest list is the last child of the root that
        // is not already waiting to be destroyed. Skipping those matters because a closed list can
        // still be among the children.
        DebugListView* newest = nullptr;
        for (const auto& child : menu_->GetMenu()->Root->Children())
            if (!child->IsPendingDestroy())
                if (auto* list = child->GetComponent<DebugListView>()) newest = list;
        return newest;
    }
    void Tap(int item) {
        ASSERT_NE(OpenList(), nullptr);
        OpenList()->ItemAt(item)->GetButton()->Click();
        Frames();
    }

    test::TempFolder folder_;
    DebugPresenter* menu_ = nullptr;
};

TEST_F(DebugMenuTest, KeyThreeOpensTheThirdPageOnlyWithNoListOpenAndSpaceClosesTheOldest) {
    Press(KeyCode::Alpha3);
    ASSERT_EQ(menu_->OpenListCount(), 1);
    EXPECT_EQ(OpenList()->ItemAt(0)->Title(), "クリア") << "the third page is the round page";
    Press(KeyCode::Alpha1);
    EXPECT_EQ(menu_->OpenListCount(), 1) << "with a list open the digits do nothing";
    menu_->OpenMainList();
    Frames();
    ASSERT_EQ(menu_->OpenListCount(), 2);
    Press(KeyCode::Space);
    ASSERT_EQ(menu_->OpenListCount(), 1);
    EXPECT_EQ(OpenList()->ItemAt(0)->Title(), "プレイヤー情報") << "the oldest (the round page) went first";
    Press(KeyCode::Alpha9);
    // The first nine is pressed with a list open, where digits are ignored anyway. Space then
    // closes that list, so the second nine tests the missing page itself.
    Press(KeyCode::Space);
    Press(KeyCode::Alpha9);
    EXPECT_EQ(menu_->OpenListCount(), 0) << "there is no ninth page";
}

TEST_F(DebugMenuTest, TheCoinFieldSetsTheCoinsAndIgnoresWhatIsNotAWholeNumber) {
    Service::Player().AddCoin(17);
    Press(KeyCode::Alpha1);
    DebugInputFIeldItem* coins = dynamic_cast<DebugInputFIeldItem*>(OpenList()->ItemAt(3));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Title(), "所持コイン数の変更");
    // A refused value leaves the list open, so the same item can be used again on the next pass.
    for (const char* bad : {"", "2.5", "lots"}) {
        coins->input_->SetText(bad);
        coins->GetButton()->Click();
        Frames();
        EXPECT_EQ(menu_->OpenListCount(), 1) << "\"" << bad << "\" is ignored";
    }
    coins->input_->SetText("250");
    coins->GetButton()->Click();
    Frames();
    // The field replaces the balance rather than adding to it: 17 coins become 250, not 267.
    EXPECT_EQ(Service::Player().Coin(), 250);
    EXPECT_EQ(menu_->OpenListCount(), 0) << "the action closes its list";
}

TEST_F(DebugMenuTest, HourPlusTurnsTheClockLineGreenAndTheServerSyncWhite) {
    Press(KeyCode::Alpha6);
    EXPECT_EQ(OpenList()->ItemAt(0)->TitleColor(), ColorEnum::White);
    EXPECT_EQ(OpenList()->ItemAt(0)->Title(), "設定時刻: 2026/12/25 12:00:00");
    Tap(2);  // 手動設定
    ASSERT_EQ(OpenList()->ItemAt(3)->Title(), "時: 12");
    // One click on the hour's plus moves 12:00 to 13:00, which is stored as a manual offset of
    // 3600 seconds.
    dynamic_cast<DebugChangeValueItem*>(OpenList()->ItemAt(3))->plus_->Click();
    Frames();
    EXPECT_TRUE(DebugService::IsManualDateTime());
    EXPECT_EQ(DebugService::GetManualDiffTime(), 3600);

    Press(KeyCode::Alpha6);
    EXPECT_EQ(OpenList()->ItemAt(0)->TitleColor(), ColorEnum::Green);
    EXPECT_EQ(OpenList()->ItemAt(0)->Title(), "設定時刻: 2026/12/25 13:00:00");
    Tap(1);  // サーバー時刻と同期
    Press(KeyCode::Alpha6);
    EXPECT_EQ(OpenList()->ItemAt(0)->TitleColor(), ColorEnum::White);
    EXPECT_FALSE(DebugService::IsManualDateTime());
}

TEST_F(DebugMenuTest, TheMasterPageChoosesTheEnvironmentOfTheRebootOnce) {
    Press(KeyCode::Alpha5);
    DebugListView* page = OpenList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ItemAt(3)->Title(), "testAマスタを読み込む");
    Tap(3);
    EXPECT_EQ(DebugService::MasterEnv(), "testA");
    EXPECT_TRUE(DebugService::IsForceUpdateMaster());
    // Taking the environment uses up the choice, so the second call gets back the fallback it
    // passes in.
    EXPECT_EQ(TakeMasterEnvForBoot("prd"), "testA") << "the reboot loads testA";
    EXPECT_EQ(TakeMasterEnvForBoot("prd"), "prd") << "the next ordinary start follows the remote configuration";
}

}  // namespace
}  // namespace quill
