/*
 * Drives a simulated ad SDK inside a World that each test steps forward by hand, so loads,
 * displays and closes can be checked at chosen moments. The fixture sets short delays and turns
 * interstitial and rewarded events into "kind name unit" strings in one shared log. Fullscreen
 * tests load a unit, run past the load delay, show it, run again and compare the log, where the
 * order of entries counts as much as their content. Banners and the diagnostics text are checked
 * by direct queries, since no banner events are recorded.
 */
#include "platform/sdk/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace quill {
namespace {

class AdMediationSdkTest : public ::testing::Test {
protected:
    // Steps of 1/30 s mean a tenth of a second is three frames. Waits such as 1.1 s against a 1.0
    // s load leave that margin, so rounding to whole frames does not decide a result.
    static constexpr float kFrame = 1.0f / 30.0f;

    AdMediationSdkTest() {
        AdSdkSettings s;
        s.initializeSeconds = 0.5;
        s.interstitial.loadSeconds = 1.0;
        s.interstitial.durationSeconds = 3.0;
        s.rewarded.loadSeconds = 1.0;
        s.rewarded.durationSeconds = 3.0;
        s.banner.loadSeconds = 1.0;
        s.rectangle.loadSeconds = 1.0;
        // Kept so that Configure can change one field and send the full set again; starting from a
        // default AdSdkSettings would lose the short delays above.
        settings = s;
        Sdk().Configure(s);
        Record(Sdk().InterstitialEvents(), "interstitial");
        Record(Sdk().RewardedEvents(), "rewarded");
    }

    AdMediationSdk& Sdk() { return world.System<AdMediationSdk>(); }
    void Seconds(double s) { world.RunFor(s, kFrame); }
    void Frames(int n) { world.RunFrames(n, kFrame); }

    // The handlers run long after this call returns, so each one holds its own copy of kind; name
    // may stay a pointer because the callers pass string literals. Loading interstitial "a" gives
    // "interstitial loaded a". The SDK passed in need not be the fixture's own, but the entries
    // land in this fixture's log either way.
    void Record(FullscreenAdEvents& events, const std::string& kind) {
        const auto add = [this, kind](const char* name) {
            return [this, kind, name](const AdEvent& e) { log.push_back(kind + " " + name + " " + e.adUnitId); };
        };
        events.OnAdLoadedEvent.Subscribe(add("loaded"));
        events.OnAdLoadFailedEvent.Subscribe(add("load-failed"));
        events.OnAdDisplayedEvent.Subscribe(add("displayed"));
        events.OnAdClickedEvent.Subscribe(add("clicked"));
        events.OnAdReceivedRewardEvent.Subscribe(add("reward"));
        events.OnAdHiddenEvent.Subscribe(add("hidden"));
        events.OnAdDisplayFailedEvent.Subscribe(add("display-failed"));
    }
    // Changes add up within a test because they are made to the stored settings: a second call
    // still sends what the first one changed.
    void Configure(const std::function<void(AdSdkSettings&)>& change) {
        change(settings);
        Sdk().Configure(settings);
    }

    World world;
    AdSdkSettings settings;
    std::vector<std::string> log;
};

TEST_F(AdMediationSdkTest, StartUpAndLoadsArriveLaterNeverInTheCall) {
    int initialised = 0;
    Sdk().OnSdkInitializedEvent().Subscribe([&] { ++initialised; });
    Sdk().InitializeSdk();
    // The repeated call comes while start-up is still running and must not lead to a second event,
    // hence the count of exactly 1 below.
    Sdk().InitializeSdk();
    EXPECT_FALSE(Sdk().IsInitialized());
    Seconds(0.5);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(initialised, 1);

    Sdk().LoadInterstitial("a");
    EXPECT_EQ(Sdk().UnitState(AdFormat::Interstitial, "a"), AdUnitState::Loading);
    EXPECT_FALSE(Sdk().IsInterstitialReady("a"));
    Seconds(0.9);
    EXPECT_FALSE(Sdk().IsInterstitialReady("a")) << "readiness only for a loaded ad";
    // 0.9 s falls short of the 1.0 s load delay; 0.2 s more makes 1.1 s and passes it.
    Seconds(0.2);
    EXPECT_TRUE(Sdk().IsInterstitialReady("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"interstitial loaded a"}));
}

TEST_F(AdMediationSdkTest, TheFillRateAndTheLoadFailureModeDecideTheLoads) {
    // With 200 independent draws at 0.5, about 100 loads succeed, with a standard deviation near
    // 7. The bound of 70 on both sides is thus over four deviations away, loose enough for a
    // different seed but tight enough to catch a rate that is ignored.
    Configure([](AdSdkSettings& s) { s.interstitial.fillRate = 0.5; });
    int loaded = 0, failed = 0;
    Sdk().InterstitialEvents().OnAdLoadedEvent.Subscribe([&] { ++loaded; });
    Sdk().InterstitialEvents().OnAdLoadFailedEvent.Subscribe([&](const AdEvent& e) {
        ++failed;
        EXPECT_EQ(e.error.code, AdErrorInfo::kNoFill);
    });
    // Each load gets a unit id of its own, so the 200 results are separate and loaded + failed
    // must account for them all.
    for (int i = 0; i < 200; ++i) {
        Sdk().LoadInterstitial("u" + std::to_string(i));
    }
    Seconds(1.1);
    EXPECT_EQ(loaded + failed, 200);
    EXPECT_GT(loaded, 70);
    EXPECT_GT(failed, 70);

    Configure([](AdSdkSettings& s) { s.rewarded.failure = AdFailureMode::Load; });
    Sdk().LoadRewardedAd("r");
    Seconds(1.1);
    // The 200 interstitial results were logged during the earlier wait, so the last entry belongs
    // to this rewarded load.
    EXPECT_EQ(log.back(), "rewarded load-failed r");
    EXPECT_FALSE(Sdk().IsRewardedAdReady("r"));
}

TEST_F(AdMediationSdkTest, AnInterstitialRunsFullScreenUntilItsCloseButtonIsTappedEvenWithTimeStopped) {
    Sdk().LoadInterstitial("a");
    Seconds(1.1);
    log.clear();
    // With scaled time at a standstill, the waits below show that the ad's display event and its 3
    // s duration run on time that ignores the scale. A game that pauses itself during an ad
    // depends on this.
    Time::SetTimeScale(0);
    Sdk().ShowInterstitial("a");
    ASSERT_TRUE(Sdk().IsFullscreenShowing());
    EXPECT_FALSE(Sdk().IsInterstitialReady("a")) << "a shown ad is used up";
    EXPECT_TRUE(log.empty()) << "displayed comes later";
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"interstitial displayed a"}));
    // One frame plus 2.9 s is about 2.93 s since the show, just short of the 3.0 s duration; the
    // next 0.2 s takes it past.
    Seconds(2.9);
    EXPECT_FALSE(Sdk().IsCloseButtonShown()) << "not before its duration";
    Seconds(0.2);
    ASSERT_TRUE(Sdk().IsCloseButtonShown());

    // A tap where the close button is on screen closes it, through the UI's own input.
    SceneObject* button = Sdk().OverlayRoot()->GetTransform()->Find("CloseButton")->Owner();
    UiSystem& ui = world.System<UiSystem>();
    ui.Tap(ui.ScreenCenter(*button));
    Frames(3);
    EXPECT_FALSE(Sdk().IsFullscreenShowing());
    EXPECT_EQ(log.back(), "interstitial hidden a");
    Time::SetTimeScale(1);
}

TEST_F(AdMediationSdkTest, TheFullScreenPanelSwallowsTouchesMeantForTheGame) {
    Sdk().LoadInterstitial("a");
    Seconds(1.1);
    Sdk().ShowInterstitial("a");
    Frames(1);
    UiSystem& ui = world.System<UiSystem>();
    // The hit is the graphic that a touch at this point would land on. Finding the ad's own
    // backdrop there means that nothing beneath it receives the touch.
    const UiSystem::Hit hit = ui.HitTest({320, 300});
    ASSERT_NE(hit.graphic, nullptr);
    EXPECT_EQ(hit.graphic->Owner()->Name(), "Backdrop");
}

TEST_F(AdMediationSdkTest, ATapOnTheAdIsAClickAndTheAdStaysUp) {
    Sdk().LoadRewardedAd("v");
    Seconds(1.1);
    log.clear();
    // The unit is loaded but not shown, so this also checks that readiness alone does not make an
    // ad pressable.
    EXPECT_FALSE(Sdk().PressAd()) << "no ad is up";
    Sdk().ShowRewardedAd("v");
    Frames(1);
    UiSystem& ui = world.System<UiSystem>();
    ui.Tap({320, 300});  // the ad's body, away from the close button
    Frames(3);           // the tap is read on a later frame, and its event follows after that
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded displayed v", "rewarded clicked v"}));
    EXPECT_TRUE(Sdk().IsFullscreenShowing());
    // PressAd reports at once that the press was accepted, while its click event waits for a later
    // frame. The log therefore still has two entries here and gains the second click during the
    // wait below.
    ASSERT_TRUE(Sdk().PressAd());
    EXPECT_EQ(log.size(), 2u) << "never inside the tap";
    Seconds(3.1);
    ASSERT_TRUE(Sdk().PressClose());
    // No frame runs between PressClose and this comparison, so the hidden event has to be
    // delivered by the time PressClose returns, unlike a click.
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded displayed v", "rewarded clicked v", "rewarded clicked v",
                                             "rewarded reward v", "rewarded hidden v"}));
    // The two clicks are the tap through the UI and the PressAd call, so both routes feed the same
    // counter. The unit is idle again because showing it used up its one fill.
    EXPECT_NE(Sdk().DiagnosticsText().find("Rewarded 'v': idle (loads 1, filled 1, failed 0, shown 1, clicked 2)"),
              std::string::npos)
        << Sdk().DiagnosticsText();
}

TEST_F(AdMediationSdkTest, ARewardedVideoPaysBeforeItIsHidden) {
    Sdk().LoadRewardedAd("v");
    Seconds(1.1);
    log.clear();
    Sdk().ShowRewardedAd("v");
    Seconds(3.1);
    ASSERT_TRUE(Sdk().PressClose());
    // Comparing the whole vector makes the order part of the check: code that settles the reward
    // in its hidden handler needs the reward event to have come first.
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded displayed v", "rewarded reward v", "rewarded hidden v"}));
}

TEST_F(AdMediationSdkTest, FailureModesForShowing) {
    // stillUp and last describe the state after 60 s, twenty times the ad's 3 s duration. The text
    // in last also labels a failed check with the case it came from.
    struct Case {
        AdFailureMode failure;
        AdCloseMode close;
        bool stillUp;
        std::string last;
    };
    // A display failure never leaves an ad up. NeverClose wins over both close modes, so neither
    // the button nor the automatic close ends the ad, and "displayed" stays the last event. Only
    // the case without a failure closes by itself and logs "hidden".
    for (const Case& c : {Case{AdFailureMode::Display, AdCloseMode::Button, false, "interstitial display-failed a"},
                         Case{AdFailureMode::NeverClose, AdCloseMode::Button, true, "interstitial displayed a"},
                         Case{AdFailureMode::NeverClose, AdCloseMode::Auto, true, "interstitial displayed a"},
                         Case{AdFailureMode::None, AdCloseMode::Auto, false, "interstitial hidden a"}}) {
        // A new World for each case keeps an ad that never closes from blocking the next one. The
        // log is shared by the cases, so it is cleared before the new SDK is recorded.
        World fresh;
        AdMediationSdk& sdk = fresh.System<AdMediationSdk>();
        AdSdkSettings s = settings;
        s.interstitial.failure = c.failure;
        s.interstitial.close = c.close;
        sdk.Configure(s);
        log.clear();
        Record(sdk.InterstitialEvents(), "interstitial");
        sdk.LoadInterstitial("a");
        fresh.RunFor(1.1, kFrame);
        sdk.ShowInterstitial("a");
        fresh.RunFor(60, kFrame);
        EXPECT_EQ(sdk.IsFullscreenShowing(), c.stillUp) << c.last;
        EXPECT_FALSE(sdk.IsCloseButtonShown()) << c.last;
        EXPECT_EQ(log.back(), c.last);
    }
}

TEST_F(AdMediationSdkTest, ShowingWhatIsNotLoadedFailsToDisplay) {
    // The call has no result to inspect, so a caller learns of the failure only through the event,
    // which must have arrived after one frame.
    Sdk().ShowRewardedAd("never-loaded");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded display-failed never-loaded"}));
    EXPECT_FALSE(Sdk().IsFullscreenShowing());
}

TEST_F(AdMediationSdkTest, BannersAreAreasAtTheBottomCentreOnceLoadedAndShown) {
    Sdk().ShowBanner("b");
    EXPECT_FALSE(Sdk().IsBannerVisible(AdFormat::Banner, "b")) << "never created";
    Sdk().CreateBanner("b", BannerPosition::BottomCenter);
    Sdk().CreateRectangleBanner("r", BannerPosition::BottomCenter);
    // The request is made while the banner is loading and is not repeated, yet the banner must be
    // visible after the wait: the wish to show is remembered until the load finishes.
    Sdk().ShowBanner("b");
    EXPECT_FALSE(Sdk().IsBannerVisible(AdFormat::Banner, "b")) << "still loading";
    Seconds(1.1);
    ASSERT_TRUE(Sdk().IsBannerVisible(AdFormat::Banner, "b"));
    EXPECT_FALSE(Sdk().IsBannerVisible(AdFormat::Rectangle, "r")) << "loaded, not asked to show";

    // Positions are read directly below, so layout is run by hand first to bring the rectangles up
    // to date.
    world.System<UiSystem>().Layout();
    const SceneObject* area = nullptr;
    for (const auto& root : world.Roots())
        if (root->Name() == "AdBanner") area = root->GetTransform()->Find("Area")->Owner();
    // The area is looked up by object names, so renaming "AdBanner" leaves the pointer null, and
    // the test stops here before using it.
    ASSERT_NE(area, nullptr);
    const Rect rect = area->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.x, 160, 0.5);   // 320 wide, centred on the 640-wide screen
    EXPECT_NEAR(rect.y, 0, 0.5);     // standing on the bottom edge
    EXPECT_NEAR(rect.width, 320, 0.5);
    EXPECT_NEAR(rect.height, 50, 0.5);

    Sdk().HideBanner("b");
    EXPECT_FALSE(Sdk().IsBannerVisible(AdFormat::Banner, "b"));
}

TEST_F(AdMediationSdkTest, TheDiagnosticsScreenListsTheUnitsButNotTheKey) {
    Sdk().SetSdkKey("SECRETSDKKEY");
    Sdk().InitializeSdk();
    Sdk().LoadInterstitial("inter-1");
    // Start-up takes 0.5 s and the load 1.0 s. Expecting a ready unit after 1.1 s means the two
    // run side by side; a load that waited for start-up would need 1.5 s.
    Seconds(1.1);
    Sdk().ShowMediationDebugger();
    ASSERT_TRUE(Sdk().IsMediationDebuggerShowing());
    const std::string text = Sdk().DiagnosticsText();
    EXPECT_NE(text.find("SDK key: set"), std::string::npos);
    EXPECT_EQ(text.find("SECRETSDKKEY"), std::string::npos);
    EXPECT_NE(text.find("Initialised: yes"), std::string::npos);
    EXPECT_NE(text.find("Interstitial 'inter-1': ready (loads 1, filled 1, failed 0, shown 0, clicked 0)"), std::string::npos)
        << text;
    Sdk().HideMediationDebugger();
    EXPECT_FALSE(Sdk().IsMediationDebuggerShowing());
}

}  // namespace
}  // namespace quill
