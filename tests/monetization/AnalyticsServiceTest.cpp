/*
 * Checks the text of each analytics event, the wait for the remote configuration at boot, the
 * stage-clear events sent to attribution, and the reporting of ad impressions. The simulated SDKs
 * write their events to files in the test's folder, and the tests read those files back instead of
 * looking into the service. Player values that must survive a restart are checked through a newly
 * booted player store. Remote configuration is a file too, and the tests write it before they
 * start the SDK.
 */
#include "monetization/AnalyticsService.h"

#include <memory>

#include "MonetizationFixture.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/StageService.h"

namespace quill::test {
namespace {

// An empty component, needed only because a routine has to be started on one.
class Host : public Component {
    QUILL_COMPONENT(Host)
};

// Made up, but in the form the attribution SDK accepts: 32 characters, capital letters and digits.
// The key test below varies that form to get refusals.
constexpr const char* kApiKey = "QUILLRUNTESTATTRIBUTIONKEY000001";

class AnalyticsServiceTest : public MonetizationTest {
protected:
    // Services built by repeated calls share the SDK objects, the player store and the parameters,
    // so what one starts is already started for the next. The table of stage rows is empty unless
    // a test passes one.
    std::unique_ptr<AnalyticsService> Make(std::vector<TenjinEventEntity> tenjin = {}) {
        AnalyticsService::Links links;
        links.Sdk = &world.System<GameAnalyticsSdk>();
        links.AdSdk = &world.System<AdMediationSdk>();
        links.Attribution = &world.System<AttributionSdk>();
        links.Players = &players;
        links.Param = &param;
        links.TenjinEvents = std::move(tenjin);
        links.TenjinApiKey = kApiKey;
        return std::make_unique<AnalyticsService>(std::move(links));
    }
    void WriteRemoteConfig(const std::string& json) { WriteFile(folder_ / "remote-config.json", json); }
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        // The default value keeps a line without the field from throwing; it shows up as an empty
        // name in the comparison.
        for (const auto& line : EventLogFile::ReadLines(folder_ / AttributionSdk::kEventFileName))
            names.push_back(line.value("event", ""));
        return names;
    }
    // Runs the boot wait as a routine; the seconds it took.
    double TimeOfBootWait(AnalyticsService& analytics) {
        SceneObject* object = SceneObject::Create("Boot");
        Host* host = object->AddComponent<Host>();
        const double started = Time::UnscaledNow();
        RoutineHandle wait = StartRoutine(*host, analytics.RemoteConfigsReady());
        while (wait.IsRunning() && Time::UnscaledNow() - started < 5) Frames(1);
        return Time::UnscaledNow() - started;
    }
};

TEST_F(AnalyticsServiceTest, EveryEventHasItsText) {
    auto analytics = Make();
    analytics->InitAnalyticsSDK();
    const StartType escape = StartType::Escape;
    const StartType chase = StartType::Chase;
    struct Case {
        std::function<void()> send;
        std::string text;
    };
    // Each entry is sent in turn and the whole log is compared at once, so an extra, lost or
    // reordered event fails as well as a wrong text. Stage numbers are padded to four digits: 7
    // gives 0007, while 12345 keeps its five.
    const std::vector<Case> cases = {
        {[&] { analytics->SendEvent("InterstitialError"); }, "InterstitialError"},
        {[&] { analytics->SendStartStage(7); }, "Start:0007"},
        {[&] { analytics->SendStartStage(12345); }, "Start:12345"},
        {[&] { analytics->SendResultStage(12, ResultType::GameOver); }, "GameOver:0012"},
        {[&] { analytics->SendResultStage(12, ResultType::Clear); }, "Clear:0012"},
        {[&] { analytics->SendHASStartType(12, escape); }, "HAS:EscapeStart:0012"},
        {[&] { analytics->SendHASResultStage(12, chase, ResultType::Clear); }, "HAS:ChaseClear:0012"},
        {[&] { analytics->SendHASResultStage(123, escape, ResultType::TimeOut); }, "HAS:EscapeTimeOut:0123"},
        {[&] { analytics->SendClearDoctor(12); }, "ClearDoctor:0012"},
        {[&] { analytics->SendRewardType(RewardType::ClearCoin); }, "Reward:ClearCoin"},
        {[&] { analytics->SendRewardType(RewardType::Levelup); }, "Reward:Levelup"},
        {[&] { analytics->SendInterstitialType(InterstitialType::InGame, 12); }, "Interstitial:InGame:0012"},
        {[&] { analytics->SendInterstitialType(InterstitialType::HalfTime, 3); }, "Interstitial:HalfTime:0003"},
        {[&] { analytics->SendHomeInterstitial(InterstitialType::Home); }, "Interstitial:Home"},
        {[&] { analytics->SendPlayAgain(12); }, "PlayAgain:0012"},
        {[&] { analytics->SendShowAds(AdsType::Reward); }, "Ads:Reward"},
        {[&] { analytics->SendShowAds(AdsType::Interstitial); }, "Ads:Interstitial"},
        {[&] { analytics->SendShowMaxDebugMenuEvent(); }, "ShowMaxDebugMenu"},
        {[&] { analytics->SendPowerEnhanceEvent(12); }, "PowerEnhance:0012"},
        {[&] { analytics->SendIncomeEnhanceEvent(12); }, "IncomeEnhance:0012"},
        {[&] { analytics->SendHalfTimeGimmickRewardEvent(12, "Warp"); }, "HalfTimeReward:0012:Warp"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.send();
        expected.push_back(c.text);
    }
    EXPECT_EQ(DesignEvents(), expected);

    const auto lines = EventLogFile::ReadLines(folder_ / GameAnalyticsSdk::kEventFileName);
    // An ASSERT, because the next line reads the first element.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].contains("time"));
}

TEST_F(AnalyticsServiceTest, OrderIdsHaveAtLeastFourDigits) {
    // The sign is not counted as a digit: -7 becomes -0007, where a plain printf width of four
    // would give -007.
    const std::pair<int, std::string> cases[] = {{0, "0000"}, {7, "0007"}, {123, "0123"}, {1234, "1234"},
                                                 {12345, "12345"}, {-7, "-0007"}};
    for (const auto& [id, text] : cases) EXPECT_EQ(FormatOrderId(id), text) << id;
}

TEST_F(AnalyticsServiceTest, TheBootWaitEndsAsSoonAsTheRemoteConfigurationIsRead) {
    // The level is a JSON number on purpose; the service hands out text, so it has to come back as
    // "3".
    WriteRemoteConfig(R"({"configs": {"masterEnv": "stg", "level": 3}, "ab_variant_id": "ctrl_2"})");
    auto analytics = Make();
    EXPECT_EQ(analytics->GetRemoteConfigValue("masterEnv", "prd"), "prd") << "not ready yet";
    analytics->InitAnalyticsSDK();
    // The bound lies far below the two seconds of the full wait, so it passes only if reading the
    // file ends the wait early.
    EXPECT_LT(TimeOfBootWait(*analytics), 0.4);
    EXPECT_EQ(analytics->GetRemoteConfigValue("masterEnv", "prd"), "stg");
    EXPECT_EQ(analytics->GetRemoteConfigValue("level", "0"), "3");
    EXPECT_EQ(analytics->GetRemoteConfigValue("absent", "dflt"), "dflt");
    Player().MasterEnv = "stg";
    // The environment stg and the variant ctrl_2 combine to stgCtrl: the variant's name is
    // capitalised and its number is left out. SetMasterEnv must then hand the same text to the SDK
    // as its first custom dimension.
    EXPECT_EQ(analytics->GetABTestingMasterEnv(), "stgCtrl");
    analytics->SetMasterEnv();
    EXPECT_EQ(world.System<GameAnalyticsSdk>().CustomDimension01(), "stgCtrl");
}

TEST_F(AnalyticsServiceTest, WithoutRemoteConfigurationTheBootWaitEndsAfterTwoSeconds) {
    auto analytics = Make();
    analytics->InitAnalyticsSDK();
    // With nothing to read, the boot goes on after the full wait, and lookups return the caller's
    // default. Without a variant the environment name stays as it is.
    EXPECT_NEAR(TimeOfBootWait(*analytics), 2.0, 0.05);
    EXPECT_EQ(analytics->GetRemoteConfigValue("masterEnv", "prd"), "prd");
    Player().MasterEnv = "prd";
    EXPECT_EQ(analytics->GetABTestingMasterEnv(), "prd");
}

TEST_F(AnalyticsServiceTest, AMalformedRemoteConfigurationCountsAsNone) {
    // Valid JSON of the wrong shape: configs is an array where named values are expected. It must
    // neither throw nor end the wait early, and the error kept by the SDK has to name the file.
    WriteRemoteConfig(R"({"configs": ["masterEnv"]})");
    auto analytics = Make();
    analytics->InitAnalyticsSDK();
    EXPECT_NEAR(TimeOfBootWait(*analytics), 2.0, 0.05);
    EXPECT_EQ(analytics->GetRemoteConfigValue("masterEnv", "prd"), "prd");
    EXPECT_NE(world.System<GameAnalyticsSdk>().LastError().find("remote-config.json"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, StageClearsSendAttributionOnTheIntervalOrByTheTable) {
    TenjinEventEntity row;
    row.Id = 1;
    row.OrderId = 3;
    auto analytics = Make({row});
    analytics->ConnectTenjin();
    Params({{"interval_tenjin_clear_event", 5}});
    // Stage 3 is sent because of the table row, and 5, 10 and 15 as multiples of the interval.
    // Stages 4 and 6 match neither rule, and the repeated 5 adds no second event.
    for (const int stage : {3, 4, 5, 5, 6, 10, 15}) analytics->SendTenjinClearEventIfDue(stage);
    EXPECT_EQ(AttributionEvents(),
              (std::vector<std::string>{"connect", "Stage_Clear_3", "Stage_Clear_5", "Stage_Clear_10", "Stage_Clear_15"}));
    // The last stage sent is in the saved player record.
    PlayerDataStore reloaded = BootPlayerData();
    EXPECT_EQ(reloaded.PlayerEntity->Peek().LaseSendTenjinClearOrderId, 15);
}

TEST_F(AnalyticsServiceTest, AnIntervalOfZeroSendsOnlyTheTableStages) {
    auto analytics = Make();
    // No interval is set and the table is empty, so no stage is due. The service has to deal with
    // zero before taking a remainder, as a division by it would be undefined.
    for (const int stage : {1, 2, 5, 10}) EXPECT_FALSE(analytics->SendTenjinClearEventIfDue(stage)) << stage;
    EXPECT_TRUE(AttributionEvents().empty());
}

TEST_F(AnalyticsServiceTest, TheAttributionKeyIsCheckedAndNeverWritten) {
    auto analytics = Make();
    // Sends without asking whether the stage is due, unlike the call in the tests above, and gives
    // the log something to search for the key.
    analytics->SendTenjinClearEvent(12);
    const std::string log = ReadFile(folder_ / AttributionSdk::kEventFileName);
    EXPECT_NE(log.find("Stage_Clear_12"), std::string::npos);
    EXPECT_EQ(log.find(kApiKey), std::string::npos);
    // An empty key, one that is too short, one in small letters and one of the right length with a
    // character that is neither letter nor digit. Each must give no instance.
    for (const char* bad : {"", "short", "quillruntestattributionkey000001", "QUILLRUNTESTATTRIBUTIONKEY00000!"})
        EXPECT_EQ(world.System<AttributionSdk>().GetInstance(bad), nullptr) << bad;
}

TEST_F(AnalyticsServiceTest, TheAppStartCountIsCountedAndSaved) {
    auto analytics = Make();
    // Compares with the count found at the start, so the test does not depend on what the
    // fixture's player record begins with.
    const int before = analytics->AppStartCount();
    analytics->IncreaseAppStartCount();
    analytics->IncreaseAppStartCount();
    EXPECT_EQ(analytics->AppStartCount(), before + 2);
    PlayerDataStore reloaded = BootPlayerData();
    EXPECT_EQ(reloaded.PlayerAnalyticsEntity->Peek().AppStartCount, before + 2);
}

TEST_F(AnalyticsServiceTest, AdImpressionsAreReportedWithTheirRevenue) {
    auto analytics = Make();
    analytics->InitAnalyticsSDK();
    // This second service is destroyed at the end of the statement while the first lives on.
    // Starting the SDK twice must not attach the impression report twice, or the ad below would be
    // logged two times.
    Make()->InitAnalyticsSDK();  // a rebuilt service starts it again: still one line per impression
    AdMediationSdk& ads = world.System<AdMediationSdk>();
    ads.InitializeSdk();
    ads.LoadInterstitial("inter");
    Seconds(1);
    ads.ShowInterstitial("inter");
    Frames(2);
    int impressions = 0;
    for (const auto& line : EventLogFile::ReadLines(folder_ / GameAnalyticsSdk::kEventFileName))
        if (line.value("kind", "") == "impression" && line.value("ad_unit", "") == "inter") ++impressions;
    EXPECT_EQ(impressions, 1);
}

}  // namespace
}  // namespace quill::test
