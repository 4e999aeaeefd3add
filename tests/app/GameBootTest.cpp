// The game manager over the real data manager: the packaged key material copied in, the player
// database opened, both master archives fetched from a loopback server, stored in the encrypted
// database and cached, the services built from them, and the player data saved on the way to
// the background.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/GameDataManager.h"
#include "common/Service.h"
#include "common/VelAppVersion.h"
#include "app/VelGameManager.h"
#include "master/BaseDaoMasterTableStore.h"
#include "platform/net/LoopbackFileServer.h"
#include "platform/os/AppFolders.h"
#include "services/PlayerService.h"
#include "support/MasterDelivery.h"

namespace quill {
namespace {

using testing::MasterDocument;
using testing::MasterTable;
using testing::VersionInfoTable;

// The served documents are scrambled with this byte and the delivery settings carry the same one;
// the two must agree for the archives to be readable.
constexpr uint8_t kKey = 0x3C;

class GameBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is set before anything boots, so the databases of the test land in a
        // temporary folder.
        AppFolders::SetDataDir(dataDir.Path());
        served.PutDocument("prd", "version_2",
                           MasterDocument({{"version_info", VersionInfoTable(4)},
                                           {"released_resource",
                                            MasterTable({"id", "app_version", "ios_res_version", "android_res_version"},
                                                        {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL",
                                                         "TEXT NOT NULL"},
                                                        {{1, "1.0.0", "1", "1"}})}}),
                           kKey);
        served.PutDocument("prd", "game_new2",
                           MasterDocument({{"parameter", MasterTable({"id", "keyword", "number_and"},
                                                                     {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL",
                                                                      "REAL NOT NULL"},
                                                                     {{1, "skill_need_param_count", 3}})}}),
                           kKey);
        // The documents are in place before the server starts, and its base address is read only
        // afterwards, in the test.
        ASSERT_TRUE(server.Start(served.Root()));
    }
    void TearDown() override {
        server.Stop();
        AppFolders::SetDataDir({});
    }

    // Steps the world until the routine has ended (the network answers on its own time).
    void Run(Component& owner, Routine routine) {
        const RoutineHandle handle = StartRoutine(owner, std::move(routine));
        // The limit is 20 seconds of real time, while each step moves the world by a fixed 1/30
        // second, so the number of steps differs from run to run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handle.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0f / 30.0f);
            std::this_thread::yield();
        }
        // A fatal assertion in a helper leaves only the helper, so the test goes on after a
        // timeout; that is why it checks the manager's own flags after each run.
        ASSERT_FALSE(handle.IsRunning());
    }

    testing::TempDir dataDir;
    testing::ServedMaster served;
    LoopbackFileServer server;
    BaseDaoMasterTableStore store;
    GameDataManager data;
    // Members are destroyed in reverse order of declaration, so a new member that the components
    // point at belongs above this one.
    World world;  // goes first: its components point at the store and the data manager
};

TEST_F(GameBootTest, TheFirstStartLoadsTheMasterBuildsTheServicesAndSavesInTheBackground) {
    DeliverySettings settings;
    settings.cdnBaseUrl = server.BaseUrl();
    settings.scrambleKey = kKey;
    SceneObject* boot = SceneObject::Create("Boot");
    VelGameManager* manager = boot->AddComponent<VelGameManager>();
    // The component receives plain pointers to the store and to the player record inside `data`,
    // both owned by the fixture.
    data.Attach(*boot->AddComponent<VelDataManager>(settings, &store, &data.PlayerRecord()));
    VelGameManager::Collaborators with;
    with.DataManager = &data;
    with.MakeVersionService = data.VersionServiceMaker();
    manager->SetCollaborators(with);

    Run(*manager, manager->InitSetting());
    // The master load relies on this step, so a failure ends the test here with both error texts.
    ASSERT_TRUE(manager->isSetting) << manager->SettingError() << data.CopyError();
    int failures = 0;
    Run(*manager, manager->LoadMasterDataAsync([&] { ++failures; }));
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(manager->IsInitialized);
    // The 3 comes from the single row of the served parameter table, so it shows that the download
    // reached the service.
    EXPECT_FLOAT_EQ(Service::Param().GetParam("skill_need_param_count"), 3.0f);
    // Two different amounts are used, 2 and 6, so that counters stored in each other's place would
    // show up below.
    Service::Player().AddSkillParamCount(2);
    Service::Player().AddToPlayerItemParamCount(6);

    // The test makes no save call of its own; going to the background has to write the record.
    manager->OnApplicationPause(true);
    // A second store opens the database anew, so the values below come from what was written and
    // not from the record `data` holds in memory.
    PlayerDataStore next;
    ASSERT_EQ(next.InitPlayerDAO(), 0) << next.LastError();
    const PlayerEntity& stored = next.PlayerEntity->Peek();
    // This is the 4 given to VersionInfoTable in SetUp, carried from the version archive into the
    // player record.
    EXPECT_EQ(stored.GameVersion, 4);
    EXPECT_EQ(stored.OldAppVersion, VelAppVersion::GetAppVersion());
    EXPECT_EQ(stored.PlayerSkillParamCount, 2);
    EXPECT_EQ(stored.PlayerItemParamCount, 6);
}

}  // namespace
}  // namespace quill
