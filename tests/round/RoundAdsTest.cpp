// In-round interstitials: their schedule, the time scale while one is up, the escape button of
// one that never closes, and the warning before one.
#include "RoundFixture.h"

#include <algorithm>

#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Button.h"

namespace quill {
namespace {

// Counts interstitial requests; shows none (fails at once) unless told to get stuck.
class ScriptedAdService : public AdService {
public:
    // Takes one of two paths. Normally it fails inside the call itself, before returning to the
    // round. When stuck, it reports that the ad is about to show and then goes quiet, keeping the
    // success callback in `close` for the test to call. Both paths count as a request.
    void ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow) override {
        ++requests;
        if (!stuck) {
            if (onFailed) onFailed();
            return;
        }
        if (onWillShow) onWillShow();
        close = std::move(onSuccess);
    }
    bool stuck = false;
    int requests = 0;
    Callback close;
};

// Keeps types and events in the order they were sent, in place of the real sending; the order id
// is dropped.
class RecordingAnalytics : public AnalyticsService {
public:
    void SendInterstitialType(InterstitialType type, int32_t orderId) override { types.push_back(type); }
    void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
    std::vector<InterstitialType> types;
    std::vector<std::string> events;
};

// The player escaper and one chaser far away, an in-round interstitial every 10 s, analytics
// recorded.
class InterstitialRound : public RoundFixture {
protected:
    void SetUp() override {
        // The base set-up creates the scene, so it has to run before anything here touches it.
        RoundFixture::SetUp();
        scene->Course().EscaperSpawnPoint({0, 0, 0});
        scene->Course().ChaserSpawnPoint({60, 0, 60});
        scene->SetLineUp(1, 1);
        Manager().AnalyticsService = analytics;
        // Parameters are set before the round starts; derived fixtures add their own maximum
        // count.
        scene->SetParam("ingame_ad_interval", 10);
    }
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

class RoundAdsTest : public InterstitialRound {
protected:
    void SetUp() override {
        InterstitialRound::SetUp();
        scene->SetAdService(ads);
        scene->SetParam("ingame_ad_max_count", 2);
    }
    std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
};

TEST_F(RoundAdsTest, MaxCountZeroShowsNoInRoundInterstitial) {
    scene->SetParam("ingame_ad_max_count", 0);
    StartRound(StartType::Escape);
    // Long enough for four intervals of 10 s, so a zero maximum is what holds the requests back.
    Seconds(40);
    EXPECT_EQ(ads->requests, 0);
}

TEST_F(RoundAdsTest, AttemptsComeEveryIntervalUpToTheMaxAndTimeRunsOnWhenNoneIsShown) {
    StartRound(StartType::Escape);
    // StartRound returns at the frame the countdown starts, and the interval runs from there,
    // countdown included. 299 frames bring no request; the 300th does.
    Frames(10 * kFps - 1);
    EXPECT_EQ(ads->requests, 0);
    Frames(1);
    EXPECT_EQ(ads->requests, 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);  // the failure resumed at once
    Seconds(10);
    EXPECT_EQ(ads->requests, 2);
    // Two more intervals pass without a request. Both attempts failed, so a failed attempt uses up
    // the maximum as well.
    Seconds(20);
    EXPECT_EQ(ads->requests, 2);
}

TEST_F(RoundAdsTest, InterstitialThatNeverClosesGetsAnEscapeButtonAfterItsRealTime) {
    ads->stuck = true;
    StartRound(StartType::Escape);
    Seconds(10);
    ASSERT_EQ(ads->requests, 1);
    EXPECT_EQ(analytics->types, std::vector<InterstitialType>{InterstitialType::InGame});
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const float left = scene->Model().GameTime.Value();
    // The wait runs in real time: game time stands still, so a timer on it would never reach 5 s.
    // The button is absent after 149 frames and there after the 150th.
    Frames(5 * kFps - 1);
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
    Frames(1);
    ASSERT_TRUE(scene->View().IsEscapeButtonShown());
    EXPECT_EQ(scene->Model().GameTime.Value(), left);  // game time stood meanwhile
    scene->View().EscapeButton()->Click();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"InterstitialError"});
    // The time scale alone does not prove that the round goes on, so two frames check that the
    // remaining time falls again.
    Frames(2);
    EXPECT_LT(scene->Model().GameTime.Value(), left);
}

TEST_F(RoundAdsTest, ClosingTheInterstitialResumesAndHidesNothingThatWasNotShown) {
    ads->stuck = true;
    StartRound(StartType::Escape);
    Seconds(10);
    // Checks that the round handed over a success callback before the test calls it.
    ASSERT_TRUE(ads->close);
    ads->close();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Goes past the 5 s after which the button would have appeared.
    Seconds(6);
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());  // the pending button was cancelled
}

// The game's own ad service over the ad SDK stand-in, whose interstitial is shown and then
// stays up for good or fails to display: neither calls the round back, so the round waits in
// game time until the escape button.
class RoundOverTheAdSdkTest : public InterstitialRound, public ::testing::WithParamInterface<AdFailureMode> {
protected:
    void SetUp() override {
        InterstitialRound::SetUp();
        // With a maximum of one, no second interstitial can come into the measured span.
        scene->SetParam("ingame_ad_max_count", 1);
        scene->SetParam("fullscreen_ad_rate", 1);
        AdSdkSettings sdk;
        // Starting takes 0.1 s and loading 0.5 s, together well inside the 1.5-s start camera, so
        // the ad is ready before the first interval ends.
        sdk.initializeSeconds = 0.1;
        sdk.interstitial.loadSeconds = 0.5;
        sdk.interstitial.failure = GetParam();
        Sdk().Configure(sdk);
        AdService::Links links;
        // The SDK and analytics links are plain pointers; the world and the fixture keep those
        // objects alive.
        links.Sdk = &Sdk();
        links.Analytics = analytics.get();
        links.Param = Manager().ParameterService.get();
        links.SdkIds = {SdkId(1, "max_sdk_key", "KEY"), SdkId(2, "max_interstitial_id", "inter")};
        scene->SetAdService(std::make_shared<AdService>(std::move(links)));
        // Comes last: the SDK has to be configured and the service installed in the manager before
        // loading begins.
        Manager().AdService->LoadAdOnBoot();
    }
    // Fills only the Android column, next to the id and keyword.
    static SdkIdsEntity SdkId(int id, const std::string& keyword, const std::string& android) {
        SdkIdsEntity record;
        record.Id = id;
        record.Keyword = keyword;
        record.Android = android;
        return record;
    }
    AdMediationSdk& Sdk() { return world.System<AdMediationSdk>(); }
    // Searches for one event instead of comparing the whole list, because the ad service shares
    // this recorder and may add events of its own.
    bool Sent(const std::string& event) const {
        return std::find(analytics->events.begin(), analytics->events.end(), event) != analytics->events.end();
    }
};

TEST_P(RoundOverTheAdSdkTest, AnInterstitialThatNeverCallsBackHoldsTheRoundUntilTheEscapeButton) {
    StartRound(StartType::Escape);  // the 1.5-s start camera: the SDK has started and loaded
    // Without a loaded ad the checks below would say nothing about a stuck one, so the test stops
    // here if loading has not finished.
    ASSERT_EQ(Sdk().UnitState(AdFormat::Interstitial, "inter"), AdUnitState::Ready);
    Frames(10 * kFps - 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Frames(1);
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(analytics->types, std::vector<InterstitialType>{InterstitialType::InGame});
    const float left = scene->Model().GameTime.Value();
    // The position is kept along with the clock, to show that the characters stand still too while
    // the ad is up.
    const Vector3 standing = PlayerPosition();
    Frames(5 * kFps - 1);  // show_ad_cancel_button_time: 5 s of real time
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
    Frames(1);
    ASSERT_TRUE(scene->View().IsEscapeButtonShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the ad never called back";
    EXPECT_EQ(scene->Model().GameTime.Value(), left);
    EXPECT_EQ(PlayerPosition(), standing);
    scene->View().EscapeButton()->Click();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Sent("InterstitialError"));
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
    Frames(2);
    EXPECT_LT(scene->Model().GameTime.Value(), left);
}

INSTANTIATE_TEST_SUITE_P(StuckOrFailed, RoundOverTheAdSdkTest,
                         ::testing::Values(AdFailureMode::NeverClose, AdFailureMode::Display),
                         [](const ::testing::TestParamInfo<AdFailureMode>& info) {
                             // GoogleTest needs unique names of letters, digits and underscores
                             // here; they replace the bare index in the test's name.
                             return info.param == AdFailureMode::NeverClose ? "NeverCloses" : "FailsToDisplay";
                         });

}  // namespace
}  // namespace quill
