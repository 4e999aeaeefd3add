/*
 * Runs the ad service against the simulated mediation SDK and checks when ads are allowed, which
 * callbacks run, what happens to the sound and how failed loads are retried. Two clocks matter:
 * Seconds and Frames run the simulation, so that ads load, play and time out, while the start-time
 * and interval rules read now, which the tests move by hand. A service has to be built, booted and
 * given time to load before it can show an ad. Tests that change the SDK's settings copy the
 * fixture's settings, alter one unit and pass the copy to Configure. Results are read from
 * callback counters, the fixture's bgm and se values, the SDK's state and the analytics event log.
 */
#include "monetization/AdService.h"

#include <cmath>
#include <memory>

#include "MonetizationFixture.h"
#include "debug/DebugActions.h"
#include "platform/os/AppFolders.h"
#include "support/TempFolder.h"
#include "common/VelAudioManager.h"
#include "platform/core/SceneObject.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdMediationSdk.h"

namespace quill::test {
namespace {

// Derives the iOS id from the Android one, so "inter" also gives "ios-inter". The tests expect the
// bare id, so a lookup that took the wrong platform's column would show up as a mismatch.
SdkIdsEntity SdkId(int id, const std::string& keyword, const std::string& android) {
    SdkIdsEntity record;
    record.Id = id;
    record.Keyword = keyword;
    record.IOS = "ios-" + android;
    record.Android = android;
    return record;
}

class AdServiceTest : public MonetizationTest {
protected:
    // The base fixture goes first because the parameters, the player and the SDK systems used here
    // belong to it. A rate of 1 lets each interstitial draw pass, so tests that are not about the
    // rate do not depend on chance. The two volumes differ, so a restore that swapped music and
    // effects would fail.
    void SetUp() override {
        MonetizationTest::SetUp();
        Params({{"fullscreen_ad_rate", 1}, {"max_banner_ad_enabled", 1}, {"reward_video_ad_result_timeout", 10}});
        AnalyticsService::Links links;
        links.Sdk = &world.System<GameAnalyticsSdk>();
        analytics = std::make_unique<AnalyticsService>(links);
        analytics->InitAnalyticsSDK();
        Player().BgmVolume = 0.7f;
        Player().SeVolume = 0.4f;
    }

    AdMediationSdk& Sdk() { return world.System<AdMediationSdk>(); }

    // The service gets raw pointers into the fixture and functions that capture it, so it must not
    // outlive the test. Each call builds a new service on the same SDK object.
    std::unique_ptr<AdService> Make() {
        AdService::Links links;
        links.Sdk = &Sdk();
        links.Analytics = analytics.get();
        links.Param = &param;
        links.Players = &players;
        // The interstitial keyword stands twice to make the order of the lookup visible: "inter"
        // has to win over "second-inter". The rectangle banner has no record here, which the boot
        // test relies on for its empty id.
        links.SdkIds = {SdkId(1, "max_sdk_key", "KEY"), SdkId(2, "max_interstitial_id", "inter"),
                        SdkId(3, "max_video_ad_id", "video"), SdkId(4, "max_banner_id", "banner"),
                        SdkId(5, "max_interstitial_id", "second-inter")};
        // Read when the service calls it, not when it is built, so a test can change lastPlayer
        // and lastResult on a running service.
        links.LastPlayerType = [this] { return static_cast<LastPlayerType>(lastPlayer); };
        links.LastResultType = [this] { return static_cast<LastResultType>(lastResult); };
        links.SetBgmVolume = [this](float v) { bgm = v; };
        links.SetSeVolume = [this](float v) { se = v; };
        return std::make_unique<AdService>(std::move(links));
    }
    // A booted service whose units have loaded.
    std::unique_ptr<AdService> Booted() {
        // One second covers both starting the SDK and the first loads; the boot test finds them
        // done after 0.8 s in total.
        auto ads = Make();
        ads->LoadAdOnBoot();
        Seconds(1.0);
        EXPECT_TRUE(ads->IsMaxInitialized);
        return ads;
    }
    struct Calls {
        int success = 0, failed = 0, willShow = 0;
    };
    // The callbacks hold the counters by reference and may run frames later, so calls has to stay
    // alive until the ad is over.
    void RequestInterstitial(AdService& ads, Calls& calls) {
        ads.ShowFullScreenAd([&] { ++calls.success; }, [&] { ++calls.failed; }, [&] { ++calls.willShow; });
    }
    // Rewarded videos of a minute: no reward (and its sound restore) within a test's span.
    void LongVideos() {
        // Works on a copy, so the fixture's own settings keep their short videos. Call it before
        // the video is requested.
        AdSdkSettings sdk = settings.ads;
        sdk.rewarded.durationSeconds = 60;
        Sdk().Configure(sdk);
    }
    // Runs the shown ad to its end and taps its close button.
    void WatchToTheEnd() {
        // The wait has to be longer than the configured ad, because the close button can be
        // pressed only once the ad has run. A failed ASSERT leaves just this helper; the calling
        // test goes on.
        Seconds(1.1);
        ASSERT_TRUE(Sdk().PressClose());
    }

    std::unique_ptr<AnalyticsService> analytics;
    // Both numbers are cast to the service's enums. The home interstitial test pairs player 2 with
    // the escape delays and 1 with the chase delays, and result 0 with a win and 1 with a loss.
    int lastPlayer = 0;   // None
    int lastResult = 0;   // Clear
};

TEST_F(AdServiceTest, BootInitialisesTheSdkThenLoadsEveryUnitWithItsId) {
    Player().IsShareMyData = true;
    auto ads = Make();
    ads->LoadAdOnBoot();
    // Checked before any frame has run: LoadAdOnBoot only starts the work, and the flag changes
    // later.
    EXPECT_FALSE(ads->IsMaxInitialized) << "initialising takes a while";
    Seconds(0.2);
    EXPECT_TRUE(ads->IsMaxInitialized);
    EXPECT_TRUE(Sdk().HasUserConsent());
    EXPECT_FALSE(Sdk().IsAgeRestrictedUser());
    EXPECT_EQ(ads->MAXInterStitialAdInstance.AdUnitId, "inter") << "the first record of a keyword";
    EXPECT_EQ(ads->MAXVideoAdInstace.AdUnitId, "video");
    EXPECT_EQ(ads->MAXRectangleBannerAdInstance.AdUnitId, "") << "a missing record gives an empty id";
    Seconds(0.6);
    EXPECT_TRUE(Sdk().IsInterstitialReady("inter"));
    EXPECT_TRUE(Sdk().IsRewardedAdReady("video"));
    EXPECT_EQ(Sdk().UnitState(AdFormat::Rectangle, ""), AdUnitState::Ready) << "the empty id is passed on unchanged";
}

TEST_F(AdServiceTest, ARebuiltServiceOnAStartedSdkIsInitialisedAtOnce) {
    auto first = Booted();
    // The SDK belongs to the fixture's world and stays started after the first service is gone.
    // The second one therefore has no initialisation to wait for and must set its flag inside
    // LoadAdOnBoot.
    first.reset();
    auto second = Make();
    second->LoadAdOnBoot();
    EXPECT_TRUE(second->IsMaxInitialized);
}

TEST_F(AdServiceTest, NoInterstitialDuringTheStartTimeWhateverTheCaller) {
    Params({{"fullscreen_ad_rate", 1}, {"fullscreen_ad_show_game_start_time", 60.9f}});
    auto ads = Booted();
    // Sets the start on the hand-moved clock. At 59 s the request is still inside the 60 s limit
    // and fails; at exactly 60 s it passes, so the limit itself is already allowed.
    Player().GameStartedAt = now;
    Calls calls;
    now += 59;
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.failed, 1) << "59 s after the start";
    EXPECT_FALSE(Sdk().IsFullscreenShowing());
    now += 1;  // the start time is truncated to 60 s
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.willShow, 1);
    EXPECT_TRUE(Sdk().IsFullscreenShowing());
}

TEST_F(AdServiceTest, ASecondRequestWithinTheIntervalFails) {
    Params({{"fullscreen_ad_rate", 1}, {"fullscreen_ad_interval", 30}});
    auto ads = Booted();
    Calls calls;
    RequestInterstitial(*ads, calls);
    WatchToTheEnd();
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(Player().LastFullScreenAdWatchedAt, now);
    Seconds(1.0);  // the next ad has loaded
    // Seconds does not move now, so this is 29 s after the recorded watch time and one short of
    // the interval. The ad was given time to load first, so the refusal can only come from the
    // interval rule.
    now += 29;
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_FALSE(Sdk().IsFullscreenShowing());
    now += 1;
    RequestInterstitial(*ads, calls);
    EXPECT_TRUE(Sdk().IsFullscreenShowing());
}

TEST_F(AdServiceTest, TheDebugMenusManualClockMovesTheIntervalRule) {
    // This local hides the fixture's settings member for the rest of the test.
    test::TempFolder settings;  // the debug menu keeps its manual time in the save file
    AppFolders::SetDataDir(settings.path());
    Params({{"fullscreen_ad_rate", 1}, {"fullscreen_ad_interval", 30}});
    auto ads = Booted();
    Calls calls;
    RequestInterstitial(*ads, calls);
    WatchToTheEnd();
    Seconds(1.0);  // the next ad has loaded
    now += 10;
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.failed, 1) << "10 s into the 30-s interval";
    // The fixture's now stays at 10 s past the ad; the manual offset adds 60, and 70 s is beyond
    // the 30 s interval.
    DebugMenu::AddToClock(DebugMenu::ClockUnit::Minute, 1);  // the time page's minute plus
    RequestInterstitial(*ads, calls);
    EXPECT_TRUE(Sdk().IsFullscreenShowing()) << "the game's clock is a minute on: the interval is over";
    // The offset and the data folder are static state that would carry over into later tests. Both
    // are reset before the temporary folder goes out of scope.
    VelTimeUtil::SetManualOffset(0);
    AppFolders::SetDataDir({});
}

TEST_F(AdServiceTest, ARateOfZeroNeverShowsOneAlwaysDoesAndHalfSplitsTheDraws) {
    auto ads = Booted();
    // A fixed seed gives the same draws on each run, so the half-rate case cannot fail now and
    // then.
    Random::Seed(7);
    struct Case {
        float rate;
        int expectedMin, expectedMax;
    };
    // At one half, 400 draws should allow about 200 with a standard deviation of 10, so 150 to 250
    // leaves five deviations on each side. Rates 0 and 1 have to be exact.
    for (const Case c : {Case{0, 0, 0}, Case{1, 400, 400}, Case{0.5f, 150, 250}}) {
        Params({{"fullscreen_ad_rate", c.rate}});
        int allowed = 0;
        // Each call makes a new draw, so asking twice can give two answers.
        for (int i = 0; i < 400; ++i) allowed += ads->CanShowFullScreenAd() ? 1 : 0;
        EXPECT_GE(allowed, c.expectedMin) << "rate " << c.rate;
        EXPECT_LE(allowed, c.expectedMax) << "rate " << c.rate;
    }
    Params({{"fullscreen_ad_rate", 0}});
    Calls calls;
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_FALSE(Sdk().IsFullscreenShowing());
}

TEST_F(AdServiceTest, AnInterstitialMutesTheSoundAndGivesThePlayersVolumesBackWhenClosed) {
    auto ads = Booted();
    Calls calls;
    // Starts at a value no volume has, so a callback that did not run cannot pass for a muted one.
    float bgmAtWillShow = -1;
    ads->ShowFullScreenAd([&] { ++calls.success; }, [&] { ++calls.failed; }, [&] { bgmAtWillShow = bgm; });
    EXPECT_EQ(bgmAtWillShow, 0.0f) << "muted before the caller's before-showing callback";
    EXPECT_EQ(se, 0.0f);
    WatchToTheEnd();
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(calls.failed, 0);
    EXPECT_FLOAT_EQ(bgm, 0.7f);
    EXPECT_FLOAT_EQ(se, 0.4f);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:Interstitial"), events.end());
}

TEST_F(AdServiceTest, WithoutAudioHooksTheScenesAudioManagerIsMutedAndRestored) {
    // With no volume functions in the links the service has to find this component in the scene.
    // The analytics link and the id records are left out as well, so the ad loads and shows under
    // an empty id. The volumes expected at the end are the player's stored ones from SetUp.
    auto* audio = SceneObject::Create("Audio")->AddComponent<VelAudioManager>();
    AdService::Links links;
    links.Sdk = &Sdk();
    links.Param = &param;
    links.Players = &players;
    AdService ads(std::move(links));
    ads.LoadAdOnBoot();
    Seconds(1);
    ads.ShowFullScreenAd(nullptr);
    EXPECT_EQ(audio->BgmVolume, 0.0f);
    EXPECT_EQ(audio->SeVolume, 0.0f);
    WatchToTheEnd();
    EXPECT_FLOAT_EQ(audio->BgmVolume, 0.7f);
    EXPECT_FLOAT_EQ(audio->SeVolume, 0.4f);
}

TEST_F(AdServiceTest, AnInterstitialNotLoadedFailsAtOnce) {
    auto ads = Make();  // never booted: nothing loaded
    Calls calls;
    // The failure callback has to run inside the call, since no frame follows. The before-showing
    // callback is kept for ads that really are about to be shown.
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(calls.willShow, 0);
    ads->ShowFullScreenAd([&] { ++calls.success; });
    EXPECT_EQ(calls.success, 1) << "the one-callback form runs it on failure too";
}

TEST_F(AdServiceTest, AFailedDisplayRunsNoCallbackButGivesTheSoundBack) {
    AdSdkSettings sdk = settings.ads;
    // Loading still works in this mode and only the display fails. The request therefore gets as
    // far as muting the sound and running the before-showing callback, and the failure is reported
    // some frames later.
    sdk.interstitial.failure = AdFailureMode::Display;
    Sdk().Configure(sdk);
    auto ads = Booted();
    Calls calls;
    RequestInterstitial(*ads, calls);
    EXPECT_EQ(calls.willShow, 1);
    EXPECT_EQ(bgm, 0.0f);
    Frames(2);
    EXPECT_EQ(calls.success + calls.failed, 0) << "the round's escape button covers this case";
    EXPECT_FLOAT_EQ(bgm, 0.7f);
    EXPECT_FLOAT_EQ(se, 0.4f);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "InterstitialDisplayFailed"), events.end());
}

TEST_F(AdServiceTest, FailedLoadsRetryAfter2To64SecondsThen64Again) {
    AdSdkSettings sdk = settings.ads;
    sdk.interstitial.failure = AdFailureMode::Load;
    // With no loading time, the gap between two requests is almost entirely the back-off.
    sdk.interstitial.loadSeconds = 0;
    Sdk().Configure(sdk);
    auto ads = Make();
    ads->LoadAdOnBoot();
    std::vector<double> requests;  // game time of each load request
    int seen = 0;
    // The seven gaps add up to 190 s, so the limit of 300 is reached only if retries stop coming,
    // and then it ends the loop.
    while (requests.size() < 8 && Time::Now() < 300) {
        Frames(1);
        const int loads = Sdk().LoadCount(AdFormat::Interstitial, "inter");
        if (loads != seen) requests.push_back(Time::Now());
        seen = loads;
    }
    ASSERT_EQ(requests.size(), 8u);
    // The wait doubles with each failure, 2 to the power of the attempt, and the exponent stops at
    // 6: the sixth and the seventh failure both wait 64 s.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        // Each failure arrives the frame after its request; the retry follows the back-off.
        EXPECT_NEAR(requests[i + 1] - requests[i], expected[i], 0.1) << "after failure " << i + 1;
    }
    // The loop ends as the eighth request goes out, before its failure arrives, so seven failures
    // are counted. The counter goes on past 6 although the wait no longer grows.
    EXPECT_EQ(ads->MAXInterStitialAdInstance.retryAttempt, 7);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoadInterstitial"), 8);
    EXPECT_EQ(std::count(events.begin(), events.end(), "$InterstitialLoadFailed:6"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "$InterstitialLoadFailed:7"), 1);
}

TEST_F(AdServiceTest, ALoadAfterFailuresStartsTheCountAgain) {
    AdSdkSettings sdk = settings.ads;
    sdk.interstitial.failure = AdFailureMode::Load;
    Sdk().Configure(sdk);
    auto ads = Booted();
    // The first load fails during boot and the retry two seconds later fails too, which makes two.
    // The third attempt is due four seconds after that, so the five seconds below are enough for
    // it to load under the changed settings.
    Seconds(3);
    EXPECT_EQ(ads->MAXInterStitialAdInstance.retryAttempt, 2);
    sdk.interstitial.failure = AdFailureMode::None;
    Sdk().Configure(sdk);
    Seconds(5);
    EXPECT_EQ(ads->MAXInterStitialAdInstance.retryAttempt, 0);
    EXPECT_TRUE(Sdk().IsInterstitialReady("inter"));
}

TEST_F(AdServiceTest, ARewardedVideoPaysOnlyWhenEarnedAndGivesTheSoundBack) {
    auto ads = Booted();
    int earned = 0, failed = 0, willShow = 0;
    ads->ShowRewardVideoAd([&] { ++earned; }, [&] { ++failed; }, [&] { ++willShow; });
    EXPECT_EQ(willShow, 1);
    EXPECT_EQ(bgm, 0.0f);
    WatchToTheEnd();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(failed, 0) << "the failure callback is never called";
    EXPECT_FLOAT_EQ(bgm, 0.7f);
    EXPECT_FLOAT_EQ(se, 0.4f);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:Reward"), events.end());
}

TEST_F(AdServiceTest, ARewardedVideoThatNeverStartsSetsTheSoundBackAfterTheTimeOut) {
    auto ads = Make();  // not initialised: no video can start
    // A video that cannot start does not mute anything itself, so the sound is silenced by hand to
    // make the restore visible. The time-out is the 10 s set in SetUp, and the checks stand at 9.9
    // and 10.1 s.
    bgm = se = 0;       // left muted by something else
    int calls = 0;
    ads->ShowRewardVideoAd([&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
    Seconds(9.9);
    EXPECT_EQ(bgm, 0.0f) << "not before the time-out";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(bgm, 0.7f);
    EXPECT_FLOAT_EQ(se, 0.4f);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdServiceTest, ARewardedVideoThatNeverClosesStaysUpWithoutACloseButton) {
    AdSdkSettings sdk = settings.ads;
    sdk.rewarded.failure = AdFailureMode::NeverClose;
    Sdk().Configure(sdk);
    auto ads = Booted();
    int earned = 0;
    ads->ShowRewardVideoAd([&] { ++earned; });
    // Runs past the end of the video and past the 10 s time-out, yet the ad stays up. The reward
    // does not depend on closing.
    Seconds(20);
    EXPECT_TRUE(Sdk().IsFullscreenShowing());
    EXPECT_FALSE(Sdk().IsCloseButtonShown());
    EXPECT_EQ(earned, 1) << "the reward came when the video had run";
    EXPECT_FLOAT_EQ(bgm, 0.7f) << "the earned reward gave the sound back";
}

TEST_F(AdServiceTest, AStartedVideoWithoutRewardStaysMutedUntilItCloses) {
    // A 60 s video cannot earn its reward within the 15 s waited here, so only the 10 s time-out
    // could restore the sound, and it must not.
    LongVideos();
    auto ads = Booted();
    ads->ShowRewardVideoAd([] {});
    Seconds(15);
    EXPECT_EQ(bgm, 0.0f) << "the time-out gives the sound back only when the video never started";
}

TEST_F(AdServiceTest, ANewerVideoRequestReplacesTheOlderTimeOut) {
    LongVideos();
    auto ads = Make();
    // Its time-out is due at 10 s. The second request comes at 5 s and has its own due at 15 s, so
    // the last check at 10.5 s would hear the sound return only if the first one were still
    // pending.
    ads->ShowRewardVideoAd([] {});  // not initialised: its time-out is pending
    ads->LoadAdOnBoot();
    Seconds(5);
    ads->ShowRewardVideoAd([] {});  // this one plays
    ASSERT_TRUE(Sdk().IsFullscreenShowing());
    EXPECT_EQ(bgm, 0.0f);
    Seconds(5.5);  // the first request's time-out would have fired here
    EXPECT_EQ(bgm, 0.0f);
}

TEST_F(AdServiceTest, TheHomeInterstitialFiresOncePerVisitAfterTheDelayForTheLastRound) {
    // Four different delays, so reading the wrong parameter for a round shows up as an ad at the
    // wrong time.
    Params({{"fullscreen_ad_rate", 1}, {"escape_lose_ad_interval", 4}, {"escape_win_ad_interval", 8},
            {"chase_lose_ad_interval", 12}, {"chase_win_ad_interval", 16}});
    auto ads = Booted();
    ads->SetHomeAutoAd();
    EXPECT_TRUE(ads->HasSetAutoAd);
    // Longer than the longest delay of 16 s, so an ad wrongly armed without a round would have
    // appeared. The flag is set all the same.
    Seconds(20);
    EXPECT_FALSE(Sdk().IsFullscreenShowing()) << "no round played yet";

    struct Case {
        int player, result;
        double delay;
    };
    for (const Case c : {Case{2, 1, 4}, Case{2, 0, 8}, Case{1, 1, 12}, Case{1, 0, 16}}) {
        lastPlayer = c.player;
        lastResult = c.result;
        ads->HasSetAutoAd = false;  // the round end clears it
        ads->SetHomeAutoAd();
        ads->SetHomeAutoAd();       // the same visit: nothing more
        // Brackets the delay: with 4 s the ad must be absent at 3.8 s and showing at 4.1 s.
        Seconds(c.delay - 0.2);
        EXPECT_FALSE(Sdk().IsFullscreenShowing()) << "side " << c.player << " result " << c.result;
        Seconds(0.3);
        ASSERT_TRUE(Sdk().IsFullscreenShowing()) << "side " << c.player << " result " << c.result;
        WatchToTheEnd();
        // Waits a full delay again, so a timer that repeats or was armed by the second call would
        // be caught.
        Seconds(c.delay + 1);
        EXPECT_FALSE(Sdk().IsFullscreenShowing()) << "once per visit";
    }
    const std::vector<std::string> events = DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Interstitial:Home"), 4);
}

TEST_F(AdServiceTest, BannersShowOnlyOnceInitialisedAndOnlyWhenSwitchedOn) {
    auto ads = Make();
    ads->ShowBannerBottom();
    EXPECT_FALSE(ads->MAXBannerAdInstance.IsShow) << "not before the SDK is initialised";
    ads->LoadAdOnBoot();
    Seconds(1);
    ads->ShowBannerBottom();
    Frames(1);
    EXPECT_TRUE(Sdk().IsBannerVisible(AdFormat::Banner, "banner"));
    ads->HideBannerBottom();
    EXPECT_FALSE(Sdk().IsBannerVisible(AdFormat::Banner, "banner"));

    // A fraction does not count as on: 0.5 leaves the banner switched off, even before this
    // service is booted.
    Params({{"max_banner_ad_enabled", 0.5f}});
    auto off = Make();
    EXPECT_FALSE(off->MAXBannerAdInstance.IsMasterEnabled());
    EXPECT_FALSE(off->MAXBannerAdInstance.Show());
}

}  // namespace
}  // namespace quill::test
