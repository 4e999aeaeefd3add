// The gimmick popup over a booted game's schedule: the progress bar, coming-soon panels, an early
// unlock of the after-next gimmick, and the completion that slides both panels out and in.

#include <gtest/gtest.h>

#include "common/Service.h"
#include "monetization/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/BuiltInResources.h"
#include "screens/gimmick/AfterNextGimmickPanel.h"
#include "screens/gimmick/GimmickPopup.h"
#include "screens/gimmick/NextGimmickPanel.h"
#include "services/GimmickService.h"
#include "services/StageService.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

TEST(NextGimmickProgressTest, TheBarMovesOneStageOfTheSeasonsUpToTheUnlock) {
    struct Case {
        int32_t stage, now, unlock, perSeason;
        float perRate, start, end;
    };
    // The bar's length in stages is the seasons ahead times the stages per season: (3 - 2) * 10 =
    // 10, or 20 for two seasons. Stage 14 is the fourth of season 2, so 3 are cleared: 3/10 at the
    // end and 2/10 at the start, one stage less. Stage 11 starts at -1/10, so the start can lie
    // below zero. With no season ahead the length is 0 and both fills are given as 1, not as a
    // quotient.
    const Case cases[] = {
        {14, 2, 3, 10, 10, 0.2f, 0.3f},    // three stages of season 2 cleared
        {14, 2, 4, 10, 20, 0.1f, 0.15f},   // two seasons ahead: half as far per stage
        {11, 2, 3, 10, 10, -0.1f, 0.0f},   // the first stage of the season: nothing cleared yet
        {14, 3, 3, 10, 0, 1, 1},           // the unlock season is not ahead: a full bar
    };
    for (const Case& c : cases) {
        const GimmickProgress p = NextGimmickProgress(c.stage, c.now, c.unlock, c.perSeason);
        EXPECT_FLOAT_EQ(p.perRate, c.perRate) << c.stage << " " << c.unlock;
        EXPECT_NEAR(p.startFill, c.start, 1e-6f) << c.stage << " " << c.unlock;
        EXPECT_NEAR(p.progressRate, c.end, 1e-6f) << c.stage << " " << c.unlock;
    }
}

class GimmickPopupTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The timings are shortened and the video closes by itself, so that no test has to tap an
        // ad away. They are set before the tests boot the game.
        SdkSettings quick;
        quick.ads.initializeSeconds = 0.1;
        quick.ads.rewarded.loadSeconds = 0.2;
        quick.ads.rewarded.durationSeconds = 0.5;
        quick.ads.rewarded.close = AdCloseMode::Auto;
        SdkSettings::Use(quick);
        data.model.ParkourSeasonList = {test::Season(1, 10, 11), test::Season(2, 10, 12), test::Season(3, 10, 13),
                                        test::Season(4, 10, 14)};
        data.model.ParkourGimmickList = {test::Gimmick(11, true), test::Gimmick(12), test::Gimmick(13), test::Gimmick(14)};
        data.model.SdkIdsList = {SdkId(1, "max_sdk_key", "KEY"), SdkId(2, "max_video_ad_id", "video")};
        RegisterGimmickTemplates(BuiltInRegistry());
    }
    void TearDown() override {
        GameTest::TearDown();
        // The settings were put in place through a static call and outlast the fixture, so they
        // are reset for the tests that follow.
        SdkSettings::Reset();
    }
    static SdkIdsEntity SdkId(int32_t id, const char* keyword, const char* android) {
        SdkIdsEntity e;
        e.Id = id;
        e.Keyword = keyword;
        e.Android = android;
        return e;
    }
    // Boots at `stage` in season `season` with gimmick 11 owned and the schedule made.
    void BootAt(int32_t stage, int32_t season) {
        Boot();
        Service::Ad().LoadAdOnBoot();
        // 30 frames are one second, more than the 0.1 s start and 0.2 s load of the video.
        Frames(30);
        Service::Gimmick().CreatePlayerGimmick(11);
        Player().CurrentStageNum = stage;
        Service::Stage().NowSeasonId = season;
        // Comes last, since the schedule depends on what is owned and on the season: with 11 owned
        // in season 2 it gives 12 for season 3.
        Service::Gimmick().InitNextGimmick();
    }
    GimmickPopup& Open() {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<RectTransform>();
        SceneObject* popup = world->Instantiate(*LoadBuiltInTemplate(kGimmickPopupResource), canvas->GetTransform());
        GimmickPopup* gimmicks = popup->GetComponent<GimmickPopup>();
        gimmicks->Init();
        gimmicks->Show();
        return *gimmicks;
    }
    void Frames(int n) { world->RunFrames(n, test::kFrame); }
    // The 0.5 rounds to the nearest frame, as the cast alone cuts off: 1.6 s gives 48 frames even
    // if the product falls just short of 48.
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
    // Returns a copy, so a test calls it again after a change.
    const GimmickService::Schedule Schedule() { return Service::Gimmick().GetSchedule(); }
};

TEST_F(GimmickPopupTest, TheNextPanelFillsItsBarFromTheStageBeforeToThisOne) {
    BootAt(14, 2);
    ASSERT_EQ(Schedule().NextGimmickId, 12);
    ASSERT_EQ(Schedule().NextGimmickSeasonId, 3);
    GimmickPopup& popup = Open();
    NextGimmickPanel* next = popup.NextPanel();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ShownGimmickName(), "Gimmick12");
    EXPECT_EQ(next->seasonText_->GetText(), "Unlock For Season 3");
    EXPECT_NEAR(next->BarFill(), 0.2f, 1e-5f);
    Seconds(1.6);
    EXPECT_NEAR(next->BarFill(), 0.3f, 1e-5f);
    EXPECT_EQ(popup.AfterNextPanel()->ShownGimmickName(), "Gimmick13");
}

TEST_F(GimmickPopupTest, WithBothSlotsEmptyBothPanelsSayComingSoon) {
    BootAt(14, 2);
    for (int32_t id : {12, 13, 14}) Service::Gimmick().CreatePlayerGimmick(id);
    // Makes the schedule anew now that no gimmick is left to unlock, which empties both slots.
    Service::Gimmick().InitNextGimmick();
    GimmickPopup& popup = Open();
    EXPECT_TRUE(popup.NextPanel()->IsComingSoon());
    EXPECT_TRUE(popup.AfterNextPanel()->IsComingSoon());
}

TEST_F(GimmickPopupTest, UnlockingTheAfterNextGimmickByVideoRefreshesOnlyThatPanel) {
    BootAt(14, 2);
    GimmickPopup& popup = Open();
    NextGimmickPanel* next = popup.NextPanel();
    AfterNextGimmickPanel* afterNext = popup.AfterNextPanel();
    // From this click on the old panel may be replaced, so `afterNext` is not used again and the
    // panel is asked for afresh.
    afterNext->unlockButton_->Click();
    Seconds(1.5);
    EXPECT_TRUE(Service::Gimmick().IsPlayerUnlock(13));
    EXPECT_EQ(Schedule().NextGimmickId, 12) << "the next gimmick stays";
    EXPECT_EQ(Schedule().AfterNextGimmickId, 14);
    // Time for the new panel to slide in; it is at rest at x = 0 with the touch guard lifted.
    Seconds(2);
    EXPECT_EQ(popup.NextPanel(), next) << "the next panel stays in place";
    ASSERT_NE(popup.AfterNextPanel(), nullptr);
    EXPECT_EQ(popup.AfterNextPanel()->ShownGimmickName(), "Gimmick14");
    EXPECT_FLOAT_EQ(popup.AfterNextPanel()->GetTransform()->LocalPosition().x, 0);
    EXPECT_FALSE(popup.IsTouchGuarded());
}

TEST_F(GimmickPopupTest, ACompletedSeasonFillsTheBarThenSlidesTheNewScheduleIn) {
    BootAt(21, 2);   // the last stage of season 2 was cleared: gimmick 12 of season 3 unlocks
    GimmickService& gimmicks = Service::Gimmick();
    // These three steps put the service in the state a season's last clear leaves. The finished
    // gimmick is copied first, as the unlock moves the schedule on while the popup still has to
    // show 12.
    gimmicks.CompleteGimmickEntity = *gimmicks.GetGimmickEntity(12);
    gimmicks.IsAutoComplete = true;
    gimmicks.UnlockNextGimmick();
    GimmickPopup& popup = Open();
    NextGimmickPanel* completed = popup.NextPanel();
    EXPECT_EQ(completed->ShownGimmickName(), "Gimmick12");
    EXPECT_NEAR(completed->BarFill(), NextGimmickPanel::kCompleteStart, 1e-5f);
    Seconds(1.6);
    EXPECT_TRUE(completed->IsComplete());
    EXPECT_FALSE(gimmicks.IsAutoComplete);
    EXPECT_TRUE(popup.IsTouchGuarded()) << "the panels are about to move";
    // The panels are exchanged in this time, so `completed` serves below only as an address to
    // compare with.
    Seconds(4);
    ASSERT_NE(popup.NextPanel(), nullptr);
    EXPECT_NE(popup.NextPanel(), completed);
    EXPECT_EQ(popup.NextPanel()->ShownGimmickName(), "Gimmick13");
    EXPECT_EQ(popup.AfterNextPanel()->ShownGimmickName(), "Gimmick14");
    EXPECT_FLOAT_EQ(popup.NextPanel()->GetTransform()->LocalPosition().x, 0);
    EXPECT_FALSE(popup.IsTouchGuarded());
}

}  // namespace
}  // namespace quill
