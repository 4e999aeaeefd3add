// The round's offers on a small course: the half-time popup (next button, a gimmick switched on
// by a rewarded video, an interstitial that never reports back) and the chase offer (ignored,
// taken by video, a reward that comes too late).

#include <gtest/gtest.h>

#include <memory>

#include "bot/AutoplayBot.h"
#include "common/GlobalTagName.h"
#include "common/Service.h"
#include "master/VelDataManagerModel.h"
#include "monetization/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/ui/UiSystem.h"
#include "round/RoundFixture.h"
#include "screens/ingame/ChasePopup.h"
#include "screens/ingame/HalfGimmickPanel.h"
#include "screens/ingame/HalfTimePopup.h"
#include "services/StageService.h"
#include "common/VelResource.h"
#include "world/templates/WorldTemplates.h"
#include "world/items/JumpDirect.h"
#include "world/items/WarpDirect.h"

namespace quill {
namespace {

// Ads that load in half a second, run one second and close by themselves.
SdkSettings QuickAds(AdFailureMode interstitialFailure) {
    SdkSettings settings;
    settings.ads.initializeSeconds = 0.1;
    // Pointers to the two units let the loop change them in place.
    for (AdUnitSettings* unit : {&settings.ads.interstitial, &settings.ads.rewarded}) {
        unit->loadSeconds = 0.5;
        unit->durationSeconds = 1.0;
        unit->close = AdCloseMode::Auto;
    }
    // Only the interstitial gets the failure; a rewarded video still runs and closes normally.
    settings.ads.interstitial.failure = interstitialFailure;
    return settings;
}

SdkIdsEntity SdkId(int32_t id, const char* keyword, const char* android) {
    SdkIdsEntity e;
    e.Id = id;
    e.Keyword = keyword;
    e.Android = android;
    return e;
}

ParkourGimmickEntity Gimmick(int32_t id, const char* name) {
    ParkourGimmickEntity g;
    g.Id = id;
    g.GimmickName = name;
    g.DisplayGimmickName = name;
    return g;
}

class RoundOffersTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        scene->SetLineUp(2, 2);
        // The break comes at half of this, with 20 s left.
        scene->Order().LimitTime = 40;
        // The order decides the panels: 1 (Jump) is on the left and 3 (Warp) on the right. Both
        // ids need a row in the gimmick list below.
        scene->Order().HalfTimeGimmickIds = "1,3";
        scene->SetParam("half_time_count_down_time", 3);
        scene->SetParam("show_ad_cancel_button_time", 5);
        scene->SetParam("reward_video_ad_result_timeout", 30);
        scene->SetParam("chase_reward_appeal_count_time", 1);
        scene->SetParam("chase_reward_appeal_wait_time", 0.5f);
        scene->SetParam("fullscreen_ad_rate", 1);
        scene->Master().ParkourGimmickList = {Gimmick(1, "Jump"), Gimmick(3, "Warp")};
        scene->OwnGimmicks();
        // Three points per side, at x = -6, -3 and 0, with the chasers at z = -10 and the escapers
        // at z = 10.
        for (int i = 0; i < 3; ++i) {
            Place(GlobalTagName::ChaserSpawnPoint, {-6.0f + 3.0f * static_cast<float>(i), 0, -10});
            Place(GlobalTagName::EscaperSpawnPoint, {-6.0f + 3.0f * static_cast<float>(i), 0, 10});
        }
        // Eight points at x = 0 to 14; a gimmick that is switched on appears once at each, which a
        // test counts.
        for (int i = 0; i < 8; ++i) Place(GlobalTagName::HalfTimeGimmickPoint, {2.0f * static_cast<float>(i), 0, 8});
    }
    static void Place(const char* tag, Vector3 position) {
        SceneObject* point = SceneObject::Create(tag);
        point->SetTag(tag);
        point->GetTransform()->SetPosition(position);
    }
    void TearDown() override {
        RoundFixture::TearDown();
        // The settings are shared beyond this fixture, so the quick ads must not carry over to
        // later tests.
        SdkSettings::Reset();
    }
    // A real ad service over the SDK stand-in, started and given time to load its units.
    void UseAds(AdFailureMode interstitialFailure = AdFailureMode::None) {
        const SdkSettings settings = QuickAds(interstitialFailure);
        SdkSettings::Use(settings);
        // The world's SDK object is configured directly as well, with the same settings, before
        // the service starts it.
        world.System<AdMediationSdk>().Configure(settings.ads);
        AdService::Links links;
        links.Sdk = &world.System<AdMediationSdk>();
        links.Param = &Service::Param();
        links.SdkIds = {SdkId(1, "max_sdk_key", "KEY"), SdkId(2, "max_interstitial_id", "inter"),
                        SdkId(3, "max_video_ad_id", "video")};
        auto ads = std::make_shared<AdService>(links);
        scene->SetAdService(ads);
        ads->LoadAdOnBoot();
        // Starting takes 0.1 s and loading 0.5 s, so the ads are ready after 1 s.
        Seconds(1);
    }
    void StartEscape() {
        // The flag and the templates are put in place before the round starts, as the break
        // depends on both.
        scene->SetFlag("test_half_time", true);
        WorldTemplates::EnsureRegistered(VelResource::Registry());   // the half-time items
        StartRound(StartType::Escape);
    }
    HalfTimePopup* Popup() { return World::Current().FindObjectOfType<HalfTimePopup>(true); }
    // The popup can exist while hidden, so its being active is what counts.
    bool PopupOpen() { return Popup() != nullptr && Popup()->Owner()->ActiveInHierarchy(); }
    // Taps a button through the UI's hit test, as a finger does.
    void Tap(Button* button) {
        UiSystem& ui = world.System<UiSystem>();
        ui.Tap(ui.ScreenCenter(*button->Owner()));
        // Lets the click take effect before the test looks at the result.
        Frames(2);
    }
    size_t Characters() { return scene->Characters().size(); }
};

TEST_F(RoundOffersTest, TheBreakOpensAtHalfTimeAndTheNextButtonResumesWithOneMoreChaser) {
    scene->SetParam("show_ad_before_halftime", 1);   // no interstitial on the way on
    StartEscape();
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }, 40));
    EXPECT_NEAR(scene->Model().GameTime.Value(), 20.0f, 0.1f);
    const float left = scene->Model().GameTime.Value();
    // Counted during the break, so that the one chaser who joins on resuming shows as a difference
    // of exactly 1.
    const size_t characters = Characters();
    Seconds(2);
    EXPECT_FLOAT_EQ(scene->Model().GameTime.Value(), left) << "the clock stands during the break";
    Tap(Popup()->nextBtn_.Get());
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(scene->Model().IsHalfTime);
    EXPECT_EQ(Characters(), characters + 1) << "a chaser joins";
    EXPECT_TRUE(World::Current().FindObjectsOfType<Parkour::JumpDirect>().empty()) << "no gimmick without a video";
    // The countdown takes 3 s of these 4, so the clock has about one second to fall below its
    // value at the break.
    Seconds(4);
    EXPECT_LT(scene->Model().GameTime.Value(), left) << "the clock runs again after the 3-s countdown";
}

TEST_F(RoundOffersTest, AVideoSwitchesTheLeftGimmickOnAtTheHalfTimePoints) {
    // Called before the round so that a video is loaded by the time of the break.
    UseAds();
    StartEscape();
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }, 40));
    EXPECT_EQ(Popup()->leftGimmickPanel_->GimmickName(), "Jump");
    EXPECT_EQ(Popup()->rightGimmickPanel_->GimmickName(), "Warp");
    Tap(Popup()->leftGimmickPanel_->unlockBtn_.Get());
    // The video lasts 1 s and closes by itself; its reward closes the popup without the next
    // button.
    ASSERT_TRUE(RunUntil([&] { return !PopupOpen(); }, 5));
    EXPECT_EQ(World::Current().FindObjectsOfType<Parkour::JumpDirect>().size(), 8u);
    EXPECT_TRUE(World::Current().FindObjectsOfType<Parkour::WarpDirect>().empty());
    ASSERT_TRUE(RunUntil([&] { return scene->Messages().size() == 1; }, 40)) << "the round ends";
}

TEST_F(RoundOffersTest, WithoutAVideoReadyTheGimmickButtonDoesNothingAndNextStillGoesOn) {
    // UseAds is not called in this test, so there is neither a video nor an interstitial to show.
    scene->SetParam("show_ad_before_halftime", 0);   // an interstitial on the way on; none can show
    StartEscape();
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }, 40));
    Tap(Popup()->rightGimmickPanel_->unlockBtn_.Get());
    Seconds(2);
    EXPECT_TRUE(PopupOpen());
    Tap(Popup()->nextBtn_.Get());
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(World::Current().FindObjectsOfType<Parkour::WarpDirect>().empty());
}

TEST_F(RoundOffersTest, AnInterstitialThatNeverClosesIsLeftByTheEscapeButton) {
    scene->SetParam("show_ad_before_halftime", 0);
    UseAds(AdFailureMode::NeverClose);
    StartEscape();
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }, 40));
    Tap(Popup()->nextBtn_.Get());
    // An ad that closed normally would be gone after 1 s. The escape button is due after 5 s, so
    // at 4 s the game is still held in the break.
    Seconds(4);
    EXPECT_TRUE(scene->Model().IsHalfTime) << "the ad is still up";
    // 3 s more reach 7 s, well past the 5 s.
    ASSERT_TRUE(RunUntil([&] { return scene->View().IsEscapeButtonShown(); }, 3));
    scene->View().EscapeButton()->Click();
    Frames(1);
    EXPECT_FALSE(scene->Model().IsHalfTime);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
}

TEST_F(RoundOffersTest, TheBotAnswersTheBreakByTappingAndTheRoundEnds) {
    scene->SetParam("show_ad_before_halftime", 1);
    // Added before the round starts, so the bot plays the round and also has to answer the break.
    SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    StartEscape();
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }, 40));
    ASSERT_TRUE(RunUntil([&] { return !PopupOpen(); }, 5)) << "the bot goes on within a few seconds";
    EXPECT_TRUE(RunUntil([&] { return scene->Messages().size() == 1; }, 60));
}

// ---- The chase offer ------------------------------------------------------------------------

class ChaseOfferTest : public RoundOffersTest {
protected:
    // Stops one frame after the start, with the offer open and the countdown still to come; a test
    // goes on with RunToCountdown.
    void StartWithOffer() {
        scene->SetFlag("test_new_home_ui", true);
        scene->SetParam("chase_appeal_interval", 1);
        scene->Start(StartType::Escape);
        Frames(1);
    }
    ChasePopup* Offer() { return World::Current().FindObjectOfType<ChasePopup>(true); }
    bool OfferOpen() { return Offer() != nullptr && Offer()->Owner()->ActiveInHierarchy(); }
};

TEST_F(ChaseOfferTest, AnIgnoredOfferGoesOnByItselfAfterItsTimeAndThePlayerEscapes) {
    StartWithOffer();
    ASSERT_TRUE(OfferOpen());
    Seconds(0.5);
    EXPECT_NEAR(Offer()->rewardBtnImg_->FillAmount(), 0.5f, 0.05f) << "the gauge empties over 1 s";
    // The offer lasts the 1 s count plus 0.5 s of waiting: still open at 0.5 + 0.9 = 1.4 s, gone
    // at 1.6 s.
    Seconds(0.9);
    EXPECT_TRUE(OfferOpen());
    Seconds(0.2);
    EXPECT_FALSE(OfferOpen());
    RunToCountdown();
    EXPECT_EQ(Player().CurrentMoveType, CharacterMoveType::Escape);
}

TEST_F(ChaseOfferTest, TheVideoMakesThePlayerTheChaserAndTheOfferWaitsWhileItPlays) {
    UseAds();
    StartWithOffer();
    Tap(Offer()->rewardBtn_.Get());
    // About 0.3 s into a video of 1 s, so the offer has to be waiting.
    Seconds(0.3);
    EXPECT_TRUE(Offer()->IsWaitingForVideo());
    ASSERT_TRUE(RunUntil([&] { return !OfferOpen(); }, 5));
    // The round was started as Escape, so Chase here comes from the reward.
    EXPECT_EQ(Service::Stage().StartType, StartType::Chase);
    RunToCountdown();
    EXPECT_EQ(Player().CurrentMoveType, CharacterMoveType::Chase);
}

}  // namespace
}  // namespace quill
