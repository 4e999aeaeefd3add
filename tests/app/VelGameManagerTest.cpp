/*
 * Takes the game manager through its start, boot, reboot, pausing and window setup against the
 * fixture's fakes, and checks what it holds and what it has called at each point. InitSetting
 * comes first and opens the player database; LoadMasterDataAsync follows and caches the data and
 * the remaining services. Boot, from the fixture, brings the manager to the initialized state in
 * one call. The fixture's data, remote, analytics and log members are shared with the manager: a
 * test sets inputs on them before a step and reads counters or call names from them after it.
 */
#include "app/VelGameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "app/GameDataManager.h"
#include "app/VelDataAccessor.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

using test::GameTest;
using test::kFrame;

// Every service the manager holds, to compare instances across cachings.
struct Held {
    // Holding shared pointers keeps the old services alive as long as the snapshot, so a new
    // service cannot land at an old one's address and pass for the same instance. Equal indexes in
    // two snapshots mean the same service.
    std::vector<std::shared_ptr<void>> services;
    explicit Held(const VelGameManager& m)
        : services{m.PlayerService,  m.AdService,     m.ParameterService, m.WordService,   m.VersionService,
                   m.AnalyticsService, m.ReviewService, m.PushService,    m.SkinService,   m.GimmickService,
                   m.StageService,   m.GDPRService,   m.ABTestService,    m.FirebaseService} {}
};

class VelGameManagerTest : public GameTest {};

TEST_F(VelGameManagerTest, InitSettingOpensThePlayerDatabaseAndMakesTheFirstFourServices) {
    // Turned off first, so that the check after InitSetting shows the step itself turning it on.
    world->System<TweenManager>().SetAutoPlay(false);
    Run(manager->InitSetting());
    EXPECT_TRUE(manager->isSetting);
    EXPECT_EQ(data.copies, 1);
    EXPECT_TRUE(world->System<TweenManager>().AutoPlay());
    EXPECT_NE(manager->VersionService, nullptr);
    EXPECT_NE(manager->AnalyticsService, nullptr);
    EXPECT_NE(manager->GDPRService, nullptr);
    ASSERT_NE(manager->PlayerService, nullptr);
    EXPECT_EQ(Service::Player().CurrentStageNum(), 1);  // the new player row
    EXPECT_EQ(manager->ParameterService, nullptr);      // only from the first caching on
    EXPECT_EQ(manager->StageService, nullptr);
}

TEST_F(VelGameManagerTest, InitSettingStopsWithAReasonWhenThePlayerDatabaseCannotBeOpened) {
    // The copy step reports no error here, so the failure has to come from opening the database
    // without its key material, and the reason must name that step.
    std::filesystem::remove(folder_ / SaveFileUtility::KeyMaterialFileName);
    Run(manager->InitSetting());
    EXPECT_FALSE(manager->isSetting);
    EXPECT_NE(manager->SettingError().find("player database"), std::string::npos);
    EXPECT_EQ(manager->PlayerService, nullptr);
}

// A shipped key file that cannot be copied fails the start: the copy an earlier start left in
// the data folder (the fixture's) is never used in its place.
TEST_F(VelGameManagerTest, AKeyFileThatCannotBeCopiedStopsTheStartInsteadOfUsingAStaleCopy) {
    // A real data manager with a source that does not exist produces the genuine error text. That
    // text is then given to the fake, so the manager is tested with the message a real failed copy
    // leaves.
    GameDataManager real(folder_ / "no-such-Data.bytes");
    Run(real.CopyDataFile());
    ASSERT_FALSE(real.CopyDataFileError().empty());
    EXPECT_NE(real.CopyDataFileError().find("no-such-Data.bytes"), std::string::npos) << real.CopyDataFileError();

    data.copyError = real.CopyDataFileError();
    ASSERT_TRUE(std::filesystem::exists(folder_ / SaveFileUtility::KeyMaterialFileName));  // the stale copy
    Run(manager->InitSetting());
    EXPECT_FALSE(manager->isSetting);
    // Searching backwards from position 0 matches only at the very start, so this checks the
    // prefix and leaves the reason after it free.
    EXPECT_EQ(manager->SettingError().rfind("the key-material file cannot be copied into the data folder: ", 0), 0u)
        << manager->SettingError();
    EXPECT_EQ(manager->PlayerService, nullptr);
    EXPECT_FALSE(data.players.has_value());  // the database was never opened with the stale key
}

TEST_F(VelGameManagerTest, TheMasterLoadWaitsForTheRemoteConfigurationAndTakesItsEnvironment) {
    remote["masterEnv"] = "stg";
    Run(manager->InitSetting());
    // A nonzero version, so that the 0 expected after the load can only come from the change of
    // environment.
    Player().GameVersion = 7;
    // With readiness set to four frames, the check after three frames must still find no load, and
    // the ten frames after it leave ample room to finish.
    analytics->readyFrames = 4;
    // Started by hand instead of with Run, so that the test can look at the load count while the
    // routine is still waiting.
    const RoutineHandle load = StartRoutine(*manager, manager->LoadMasterDataAsync({}));
    world->RunFrames(3, kFrame);
    EXPECT_EQ(data.loads, 0);
    world->RunFrames(10, kFrame);
    EXPECT_FALSE(load.IsRunning());
    EXPECT_EQ(data.loads, 1);
    EXPECT_EQ(Player().MasterEnv, "stg");
    EXPECT_EQ(Player().GameVersion, 0);  // another environment: its game master is fetched anew
    EXPECT_TRUE(manager->IsInitialized);
    EXPECT_TRUE(manager->HasMasterCashe);
}

TEST_F(VelGameManagerTest, TheMasterLoadDoesNothingBeforeTheSettingsOrOnceInitialized) {
    // No settings yet, so the routine ends without loading. The later call finds the manager
    // initialized, and the count stays at the one load that Boot made.
    Run(manager->LoadMasterDataAsync({}));
    EXPECT_EQ(data.loads, 0);
    Boot();
    Run(manager->LoadMasterDataAsync({}));
    EXPECT_EQ(data.loads, 1);
}

TEST_F(VelGameManagerTest, AFailedLoadReportsThroughTheCallbackAndLeavesTheManagerUninitialized) {
    data.failLoad = true;
    Run(manager->InitSetting());
    // The callback is the only report of the failure that this caller gets. StageService, which is
    // made by caching, must stay null because a failed load never gets that far.
    Run(manager->LoadMasterDataAsync([this] { log.push_back("failed"); }));
    EXPECT_EQ(log, std::vector<std::string>{"failed"});
    EXPECT_FALSE(manager->IsInitialized);
    EXPECT_FALSE(manager->HasMasterCashe);
    EXPECT_EQ(manager->StageService, nullptr);
}

TEST_F(VelGameManagerTest, CasheDataTwiceBuildsTheServicesOnce) {
    Boot();
    const Held first(*manager);
    // Called again on an initialized manager, this must change nothing: both cache counters stay
    // at 1 and the snapshots stay equal.
    manager->CasheData();
    EXPECT_EQ(Held(*manager).services, first.services);
    EXPECT_EQ(data.masterCaches, 1);
    EXPECT_EQ(data.playerCaches, 1);
    // Without this loop the comparison above would also pass if the services were null both times.
    for (const auto& service : first.services) EXPECT_NE(service, nullptr);
}

TEST_F(VelGameManagerTest, CachingKeepsTheVersionAndConsentServicesOfTheSettings) {
    Run(manager->InitSetting());
    // The four copies keep the services of the settings step alive. The player and analytics
    // services must be replaced by the first caching, and a live old object rules out a reused
    // address hiding that.
    const auto version = manager->VersionService;
    const auto gdpr = manager->GDPRService;
    const auto player = manager->PlayerService;
    const auto analytics = manager->AnalyticsService;
    Run(manager->LoadMasterDataAsync({}));
    EXPECT_EQ(manager->VersionService, version);
    EXPECT_EQ(manager->GDPRService, gdpr);
    EXPECT_NE(manager->PlayerService, player);
    EXPECT_NE(manager->AnalyticsService, analytics);
}

TEST_F(VelGameManagerTest, AfterARebootAndTheBootThatFollowsEveryServiceIsNew) {
    Boot();
    // Set by hand to show that the boot after a reboot clears it.
    manager->IsInMaintenance = true;
    const Held before(*manager);
    // Reboot drops the initialized and cached flags but leaves isSetting on. IsReboot stays set
    // until the next boot has gone through.
    manager->Reboot();
    EXPECT_FALSE(manager->IsInitialized);
    EXPECT_FALSE(manager->HasMasterCashe);
    EXPECT_TRUE(manager->IsReboot);
    EXPECT_TRUE(manager->isSetting);

    Boot();
    const Held after(*manager);
    // Compares index by index, so the version and consent services, which an ordinary caching
    // keeps, must be new here as well.
    for (size_t i = 0; i < before.services.size(); ++i) EXPECT_NE(after.services[i], before.services[i]) << i;
    EXPECT_FALSE(manager->IsReboot);
    EXPECT_FALSE(manager->IsInMaintenance);
    EXPECT_EQ(data.masterCaches, 2);
}

TEST_F(VelGameManagerTest, GoingToTheBackgroundBeforeBootHasFinishedSavesAndSchedulesNothing) {
    Run(manager->InitSetting());
    Player().PlayerItemParamCount = 5;  // in memory only
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    EXPECT_TRUE(log.empty());
    // A second store opened on the same data reads what was really saved. The 5 exists only in the
    // manager's row, so finding 0 proves that the pause wrote nothing.
    PlayerDataStore reopened;
    ASSERT_EQ(reopened.InitPlayerDAO(), 0);
    EXPECT_EQ(reopened.PlayerEntity->Peek().PlayerItemParamCount, 0);
}

TEST_F(VelGameManagerTest, GoingToTheBackgroundReschedulesRemindersAndSavesComingBackClearsThem) {
    Boot();
    Player().PlayerItemParamCount = 5;  // in memory only
    manager->OnApplicationPause(true);
    // The order matters: old reminders are deleted before new ones are set, so repeated pauses do
    // not pile them up.
    EXPECT_EQ(log, (std::vector<std::string>{"DeleteLocalPush", "SetLocalPush"}));
    PlayerDataStore reopened;
    ASSERT_EQ(reopened.InitPlayerDAO(), 0);
    EXPECT_EQ(reopened.PlayerEntity->Peek().PlayerItemParamCount, 5);

    // Emptied so that the return to the foreground is judged alone: it deletes reminders and sets
    // none.
    log.clear();
    manager->OnApplicationPause(false);
    EXPECT_EQ(log, std::vector<std::string>{"DeleteLocalPush"});
}

TEST_F(VelGameManagerTest, TheTimeScaleReachesTheEngineOnlyOnceTheMasterDataIsCached) {
    // Before the boot the manager only remembers 0.5 and the engine stays at 1. Caching then
    // applies the remembered value, and from there on a new value goes straight through, 0
    // included.
    manager->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(manager->TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Boot();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    manager->SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(VelGameManagerTest, ASecondManagerInALaterSceneDestroysItselfAndTheFirstSurvives) {
    EXPECT_EQ(VelGameManager::I(), manager);
    Ref<VelGameManager> second;
    // The second manager is made while the new scene loads, when the first one is already the
    // registered instance.
    world->RegisterScene(GlobalSceneName::Loading, [&] { second = MakeManager(); });
    ASSERT_TRUE(world->LoadSceneNow(GlobalSceneName::Loading));
    world->Step(kFrame);  // a destroy asked for while waking outside a frame happens at the frame's end
    EXPECT_FALSE(second);
    EXPECT_EQ(VelGameManager::I(), manager);
    EXPECT_FALSE(manager->IsDestroyed());
}

// Records each resize as width, height and a full-screen flag of 0 or 1, so that one comparison
// checks the values and the number of calls together.
class FakeWindow : public AppWindow {
public:
    int width = 1920, height = 1080;
    std::vector<std::vector<int>> resolutions;
    int fps = 0;
    bool GetScreenSize(int& w, int& h) const override {
        w = width;
        h = height;
        return true;
    }
    void SetResolution(int w, int h, bool fullScreen) override { resolutions.push_back({w, h, fullScreen ? 1 : 0}); }
    void SetTargetFrameRate(int framesPerSecond) override { fps = framesPerSecond; }
};

TEST_F(VelGameManagerTest, TheWindowBecomesThreeQuartersOfTheScreenOnceAtThirtyFrames) {
    FakeWindow window;
    // Three quarters of 1366 is 1024.5 and of 767 is 575.25. The expected 1024 by 575 shows that
    // the half is not rounded up.
    window.width = 1366;
    window.height = 767;
    // Taken as a copy, changed in one field and set back, so the fixture's other collaborators
    // stay in place.
    VelGameManager::Collaborators with = manager->GetCollaborators();
    with.Window = &window;
    manager->SetCollaborators(with);
    Run(manager->InitSetting());
    // A direct call, a reboot and a second InitSetting all follow the first resize. The single
    // recorded entry shows that none of them resizes the window again.
    manager->SetResolution();
    manager->Reboot();
    Run(manager->InitSetting());
    EXPECT_EQ(window.resolutions, (std::vector<std::vector<int>>{{1024, 575, 0}}));
    EXPECT_EQ(window.fps, 30);
}

TEST_F(VelGameManagerTest, TheDataAccessorReachesTheManagersDataManagerAndItsLists) {
    // Addresses are compared, so the accessor must hand out the manager's own objects and not
    // copies of them.
    EXPECT_EQ(&VelDataAccessor::Manager(), &data);
    EXPECT_EQ(&VelDataAccessor::Model(), &data.model);
}

TEST(ServiceAccessorTest, ReachingAServiceBeforeTheManagerHoldsItStopsNamingIt) {
    // There is no fixture here and so no manager. The death test runs the call in a child process
    // and looks for the message in its error output.
    EXPECT_DEATH(Service::Stage(), "Service.Stage was used before the game manager held it");
    EXPECT_DEATH(VelDataAccessor::Model(), "the data manager was reached before the game manager had one");
}

}  // namespace
}  // namespace quill
