// In-round interstitials: their schedule, the time scale while one is up, the escape button of
// one that never closes, and the warning before one.
#include "RoundFixture.h"

#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/ui/Button.h"

namespace quill {
namespace {

// Counts interstitial requests; shows none (fails at once) unless told to get stuck.
class ScriptedAdService : public AdService {
public:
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

class RecordingAnalytics : public AnalyticsService {
public:
    void SendInterstitialType(InterstitialType type, int32_t orderId) override { types.push_back(type); }
    void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
    std::vector<InterstitialType> types;
    std::vector<std::string> events;
};

class RoundAdsTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        scene->Course().EscaperSpawnPoint({0, 0, 0});
        scene->Course().ChaserSpawnPoint({60, 0, 60});
        scene->SetLineUp(1, 1);
        scene->SetAdService(ads);
        Manager().AnalyticsService = analytics;
        scene->SetParam("ingame_ad_interval", 10);
        scene->SetParam("ingame_ad_max_count", 2);
    }
    std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(RoundAdsTest, MaxCountZeroShowsNoInRoundInterstitial) {
    scene->SetParam("ingame_ad_max_count", 0);
    StartRound(StartType::Escape);
    Seconds(40);
    EXPECT_EQ(ads->requests, 0);
}

TEST_F(RoundAdsTest, AttemptsComeEveryIntervalUpToTheMaxAndTimeRunsOnWhenNoneIsShown) {
    StartRound(StartType::Escape);
    Frames(10 * kFps - 1);
    EXPECT_EQ(ads->requests, 0);
    Frames(1);
    EXPECT_EQ(ads->requests, 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);  // the failure resumed at once
    Seconds(10);
    EXPECT_EQ(ads->requests, 2);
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
    Frames(5 * kFps - 1);
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());
    Frames(1);
    ASSERT_TRUE(scene->View().IsEscapeButtonShown());
    EXPECT_EQ(scene->Model().GameTime.Value(), left);  // game time stood meanwhile
    scene->View().EscapeButton()->Click();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"InterstitialError"});
    Frames(2);
    EXPECT_LT(scene->Model().GameTime.Value(), left);
}

TEST_F(RoundAdsTest, ClosingTheInterstitialResumesAndHidesNothingThatWasNotShown) {
    ads->stuck = true;
    StartRound(StartType::Escape);
    Seconds(10);
    ASSERT_TRUE(ads->close);
    ads->close();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Seconds(6);
    EXPECT_FALSE(scene->View().IsEscapeButtonShown());  // the pending button was cancelled
}

}  // namespace
}  // namespace quill
