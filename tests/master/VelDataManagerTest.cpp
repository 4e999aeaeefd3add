/*
 * Runs whole starts of the data manager against a local file server or a scripted HTTP server, and
 * checks what it fetches, what it stores and what a fault leaves alone. Device keeps the store and
 * the player record between starts, while each Boot makes a new world and manager and returns the
 * outcome as a Start. Between boots the tests change the served documents, the stored tables or
 * the player's fields. The fixture is parameterized, so its tests run once on the in-memory store
 * and once on the database store.
 */
#include "master/VelDataManager.h"

#include <gtest/gtest.h>

#include "master/BaseDaoMasterTableStore.h"
#include "master/MemoryMasterTableStore.h"
#include "master/PlayerMasterRecord.h"
#include "platform/os/AppFolders.h"
#include "platform/net/LoopbackFileServer.h"
#include "support/MasterDelivery.h"
#include "support/ScriptedHttpServer.h"

namespace quill {
namespace {

using testing::MasterDocument;
using testing::MasterTable;
using testing::OrderedJson;
using testing::RunLoad;
using testing::ServedMaster;
using testing::VersionInfoTable;

// Used both to scramble the served archives and as the manager's scrambleKey. The two must agree,
// or the archive is refused.
constexpr uint8_t kKey = 0x5A;
// App version of every Boot. The variant test sets it against 1.6.0, and the update case against
// 1.4.0 as the version of the last start.
constexpr const char* kApp = "1.5.0";

// MasterTable takes the column names, then one attribute per column, then the rows.
const OrderedJson kReleased = MasterTable({"id", "app_version", "ios_res_version", "android_res_version"},
                                          {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL"},
                                          {{1, "1.0.0", "1", "2"}});

// The rate marks which game document was loaded: 0.25 is the usual one, and tests that serve
// another document pass a different number. It sits in the second row, so they read it from index
// 1.
OrderedJson ParameterTable(double chaseRate) {
    return MasterTable({"id", "keyword", "number_and"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "REAL NOT NULL"},
                       {{1, "default_key_count", 3}, {2, "chase_speed_rate", chaseRate}});
}

const OrderedJson kAbTest = MasterTable({"id", "keyword", "is_test_and"},
                                        {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL"},
                                        {{1, "IsNewHome", true}, {2, "IsHalfTime", false}});

const OrderedJson kWord = MasterTable({"id", "keyword", "text"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL"},
                                      {{1, "title", "Quillrun"}});

// gameVersion and everyTimeUpdate decide whether a boot goes on to the game archive; loadNew
// decides between the old and the new game file.
std::string VersionDocument(int gameVersion, int everyTimeUpdate = 0, const std::string& loadNew = "") {
    return MasterDocument({{"version_info", VersionInfoTable(gameVersion, everyTimeUpdate, loadNew)},
                           {"released_resource", kReleased}});
}

std::string GameDocument(double chaseRate = 0.25) {
    return MasterDocument({{"parameter", ParameterTable(chaseRate)}, {"ab_test", kAbTest}, {"word", kWord}});
}

// Where a device keeps its master tables: in memory, or in the encrypted database in a data
// folder of its own (with the packaged key material copied in, as at boot).
enum class StoreKind { Memory, Database };

// Gives the parameterized tests a readable suffix. GoogleTest accepts only letters, digits and
// underscores in it.
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Memory ? "Memory" : "Database";
}

// One device: its master tables and player fields survive between starts; each start makes a
// fresh world and data manager, as a new process would.
struct Device {
    // The memory kind needs no files and returns early. For the database the order matters: the
    // data folder is set first so that the key material lands in it, and the store is created
    // last. A failed copy is reported with EXPECT because ASSERT macros cannot be used in a
    // constructor.
    explicit Device(StoreKind kind) {
        if (kind == StoreKind::Memory) {
            store = std::make_unique<MemoryMasterTableStore>();
            return;
        }
        AppFolders::SetDataDir(dataDir.Path());
        std::string error;
        EXPECT_TRUE(VelDataManager::CopyDataFile(VelDataManager::PackagedDataFile(), &error)) << error;
        store = std::make_unique<BaseDaoMasterTableStore>();
    }
    // The data folder setting is shared by the whole process, so it is cleared here, before the
    // dataDir member is destroyed.
    ~Device() { AppFolders::SetDataDir({}); }

    testing::TempDir dataDir;
    std::unique_ptr<MasterTableStore> store;
    PlainMasterPlayerRecord plainPlayer;
    // Boot hands this record to the manager. A test may point it at another record, but must point
    // it back before that record is destroyed.
    MasterPlayerRecord* player = &plainPlayer;

    // What one start did, copied out before its world and manager go away.
    struct Start {
        std::vector<std::string> requested;  // paths of the archives fetched, without the query
        bool initialized = false;
        int failures = 0;
        std::string reason;
        VelDataManagerModel model;
    };

    // Plays one start to its end: it builds a manager over the device's lasting store and player,
    // starts the load, lets RunLoad step the frames and then copies the results. The world is
    // local, so nothing but the store and the player carries over to the next call.
    Start Boot(const std::string& baseUrl, double timeOutSeconds = 5, size_t maxEntryBytes = 1 << 20) {
        World world;
        DeliverySettings settings;
        settings.cdnBaseUrl = baseUrl;
        settings.scrambleKey = kKey;
        settings.timeOutSeconds = timeOutSeconds;
        settings.maxArchiveEntryBytes = maxEntryBytes;
        auto* manager = SceneObject::Create("DataManager")->AddComponent<VelDataManager>(settings, store.get(), player);
        // Version and clock are set before the load starts, because the download addresses are
        // built from them.
        manager->Model().AppVersion = kApp;
        manager->Model().Now = [] { return int64_t{1700000000}; };
        Start start;
        // The callback writes into a local by reference, which holds because the load is run to
        // its end inside this function.
        manager->StartLoadMasterData([&] { ++start.failures; });
        RunLoad(world, *manager);
        for (const std::string& url : manager->RequestedUrls()) {
            // Cuts the base off the front and the query off the end, so base +
            // "/master/prd/version_2.json.encrypted.zip?t=1700000000" is kept as kVersionPath. A
            // URL without a query would be kept to its end, since npos less the base length still
            // exceeds what remains.
            start.requested.push_back(url.substr(baseUrl.size(), url.find('?') - baseUrl.size()));
        }
        start.initialized = manager->IsInitialized();
        start.reason = manager->FailureReason();
        start.model = manager->Model();
        // What the boot does once the load is through: the app version of this start is kept.
        if (start.initialized) manager->VersionService().RefreshAppVersion();
        return start;
    }
};

const std::string kVersionPath = "/master/prd/version_2.json.encrypted.zip";
const std::string kGamePath = "/master/prd/game_new2.json.encrypted.zip";

class VelDataManagerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // The first state of every test: game version 3 and a chase rate of 0.25, in place before
        // the server takes requests.
        Serve(VersionDocument(3), GameDocument());
        ASSERT_TRUE(server.Start(served.Root()));
    }
    // Replaces both archives in the folder being served, so the next boot sees the new ones
    // without a server restart.
    void Serve(const std::string& version, const std::string& game) {
        served.PutDocument("prd", "version_2", version, kKey);
        served.PutDocument("prd", "game_new2", game, kKey);
    }

    ServedMaster served;
    LoopbackFileServer server;
    // Declared last, so it is destroyed before the server and the served folder.
    Device device{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Stores, VelDataManagerTest, ::testing::Values(StoreKind::Memory, StoreKind::Database), StoreName);

TEST_P(VelDataManagerTest, FirstStartFetchesBothArchivesAndCachesTheLists) {
    const auto start = device.Boot(server.BaseUrl());
    ASSERT_TRUE(start.initialized) << start.reason;
    EXPECT_EQ(start.failures, 0);
    // The order is part of the check: the version archive comes first because its row decides
    // whether, and in which variant, the game archive is fetched.
    EXPECT_EQ(start.requested, (std::vector<std::string>{kVersionPath, kGamePath}));
    // The version reached is written to the player record, which lets the next start skip the game
    // archive.
    EXPECT_EQ(device.plainPlayer.gameVersion, 3);
    EXPECT_EQ(start.model.VersionEntity.GameVersion, 3);
    ASSERT_EQ(start.model.ReleasedResourceList.size(), 1u);
    EXPECT_EQ(start.model.ReleasedResourceList[0].AndroidResVersion, "2");
    ASSERT_EQ(start.model.ParameterList.size(), 2u);
    EXPECT_FLOAT_EQ(start.model.ParameterList[1].Number, 0.25f);
    ASSERT_EQ(start.model.ABTestList.size(), 2u);
    // The document holds JSON booleans in an INTEGER column, so this covers the way through the
    // store and back to a bool.
    EXPECT_TRUE(start.model.ABTestList[0].IsTest);
    EXPECT_FALSE(start.model.ABTestList[1].IsTest);
    EXPECT_TRUE(start.model.SkinList.empty());  // not in the archive: an empty list
}

TEST_P(VelDataManagerTest, SecondStartFetchesOnlyTheVersionArchiveAndReadsTheStoredTables) {
    ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    const auto second = device.Boot(server.BaseUrl());
    ASSERT_TRUE(second.initialized) << second.reason;
    // Server and player record both say 3 and the app version is unchanged, so the parameter rows
    // below can only come from the store.
    EXPECT_EQ(second.requested, (std::vector<std::string>{kVersionPath}));
    EXPECT_EQ(second.model.ParameterList.size(), 2u);
}

// A required game table lost since the last start (a damaged file, an older build's interrupted
// store) is fetched again, not played empty until the server announces a new version.
TEST_P(VelDataManagerTest, AMissingOrEmptyRequiredTableFetchesTheGameArchiveAgain) {
    ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    // One column and no data: storing it empties word but leaves the table in place, unlike the
    // dropped parameter table.
    const MasterTableLists emptyWord{"word", {"id"}, {"INTEGER PRIMARY KEY NOT NULL"}, {}};
    const std::function<void()> damages[] = {
        [&] { device.store->DropTable("parameter"); },
        [&] { device.store->ReplaceTables({emptyWord}); },
    };
    // The server still announces version 3 here, so comparing versions alone would not ask for the
    // game archive. Each repairing boot makes the tables whole before the next damage.
    for (const auto& damage : damages) {
        damage();
        const auto repaired = device.Boot(server.BaseUrl());
        ASSERT_TRUE(repaired.initialized) << repaired.reason;
        EXPECT_EQ(repaired.requested, (std::vector<std::string>{kVersionPath, kGamePath}));
        EXPECT_EQ(repaired.model.ParameterList.size(), 2u);
        EXPECT_EQ(repaired.model.WordList.size(), 1u);
        EXPECT_EQ(device.Boot(server.BaseUrl()).requested, (std::vector<std::string>{kVersionPath}));  // whole again
    }
}

TEST_P(VelDataManagerTest, FetchesTheGameArchiveAgainWhenTheServerAsks) {
    ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    struct Case {
        const char* name;
        int gameVersion;
        int everyTimeUpdate;
        const char* appVersionOfLastStart;
        bool fetchesGame;
    };
    // Each case after the first changes one input. The unchanged case has to come first, because
    // it expects the stored 0.25 and the others store 0.5.
    const Case cases[] = {
        {"nothing changed", 3, 0, kApp, false},
        {"every time update", 3, 1, kApp, true},
        {"server raised the game version", 4, 0, kApp, true},
        {"app was updated", 3, 0, "1.4.0", true},
    };
    for (const Case& c : cases) {
        // The 0.5 document is served even when no fetch is expected, so reading 0.25 shows that
        // the stored table was used.
        Serve(VersionDocument(c.gameVersion, c.everyTimeUpdate), GameDocument(0.5));
        // The boot before left its own app version in this field. Writing 1.4.0 over it makes the
        // coming start look like the first one after an update.
        device.plainPlayer.oldAppVersion = c.appVersionOfLastStart;
        const auto start = device.Boot(server.BaseUrl());
        ASSERT_TRUE(start.initialized) << c.name << ": " << start.reason;
        EXPECT_EQ(start.requested.size(), c.fetchesGame ? 2u : 1u) << c.name;
        EXPECT_EQ(device.plainPlayer.gameVersion, c.gameVersion) << c.name;
        EXPECT_FLOAT_EQ(start.model.ParameterList.at(1).Number, c.fetchesGame ? 0.5f : 0.25f) << c.name;
        Serve(VersionDocument(3), GameDocument());  // back to the first state for the next case
        // The raised case leaves 4 here; server and record have to agree again before the next
        // case.
        device.plainPlayer.gameVersion = 3;
        ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    }
}

TEST_P(VelDataManagerTest, PicksTheOldGameVariantForAnAppBelowLoadNewMasterVersion) {
    // The app is 1.5.0, below the 1.6.0 asked for here, so the old file is due. game_new2 is still
    // served with 0.25, so the 0.75 read below proves which file was stored.
    served.PutDocument("prd", "version_2", VersionDocument(3, 0, "1.6.0"), kKey);
    served.PutDocument("prd", "game_old2", GameDocument(0.75), kKey);
    const auto start = device.Boot(server.BaseUrl());
    ASSERT_TRUE(start.initialized) << start.reason;
    EXPECT_EQ(start.requested.back(), "/master/prd/game_old2.json.encrypted.zip");
    EXPECT_FLOAT_EQ(start.model.ParameterList.at(1).Number, 0.75f);
}

TEST_P(VelDataManagerTest, AVersionArchiveWithoutRowOneEndsTheLoad) {
    // The only row has id 2. The archive downloads and unpacks well, but the load stops for want
    // of row 1 and never requests the game archive.
    served.PutDocument("prd", "version_2",
                       MasterDocument({{"version_info", MasterTable({"id", "game_version", "every_time_update"},
                                                                    {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL",
                                                                     "INTEGER NOT NULL"},
                                                                    {{2, 1, 0}})}}),
                       kKey);
    const auto start = device.Boot(server.BaseUrl());
    EXPECT_FALSE(start.initialized);
    EXPECT_EQ(start.failures, 1);
    EXPECT_NE(start.reason.find("row 1"), std::string::npos) << start.reason;
    EXPECT_EQ(start.requested.size(), 1u);
}

// Every table the tests' archives carry, as text, to compare before and after a failed load.
std::string Snapshot(MasterTableStore& store) {
    std::string text;
    for (const char* name : {"version_info", "released_resource", "parameter", "ab_test", "box_coin"}) {
        const DataTable table = store.GetAllData(name);
        text += std::string(name) + ":";
        for (const auto& column : table.Columns) text += column + ",";
        for (const auto& row : table.Rows) {
            for (const auto& [column, value] : row.Values()) text += DataValueText(value) + ";";
        }
        text += "\n";
    }
    return text;
}

TEST_P(VelDataManagerTest, EveryFaultCallsTheFailureCallbackOnceAndLeavesTheTablesAsTheyWere) {
    using testing::ScriptedHttpServer;
    ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    const std::string before = Snapshot(*device.store);
    // Announces version 9 with a forced update, so a fault that got through would change the
    // stored version_info or the player's version 3.
    const std::string document = VersionDocument(9, 1);
    const std::vector<uint8_t> archive = testing::ScrambledArchive(document, kKey);
    const std::string body(archive.begin(), archive.end());
    // Scrambled with 0x5A ^ 0x33 = 0x69 while the manager expects 0x5A. The failure is "refused"
    // rather than "cannot be unpacked", so the ZIP itself still opens.
    const std::vector<uint8_t> otherKey = testing::ScrambledArchive(document, kKey ^ 0x33);
    // Trailing spaces keep the JSON valid. The 4096 extra bytes exceed the 1024 of headroom given
    // to Boot below, so only the size limit can fail.
    const std::vector<uint8_t> big = testing::ScrambledArchive(document + std::string(4096, ' '), kKey);
    std::string corrupt = body;
    // Changes every seventh byte but spares the first 40 and last 30, around the ZIP's first
    // header and end record, so the damage lies within the archive. The bound is unsigned, so the
    // body must be longer than 30 bytes.
    for (size_t i = 40; i < corrupt.size() - 30; i += 7) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5C);

    struct Case {
        const char* name;
        std::string reply;  // raw HTTP reply; empty: nobody listens
        // A fragment that must appear in the failure text, so that a case cannot pass by failing
        // for another cause.
        const char* reason;
        double timeOut = 5;
        ScriptedHttpServer::Mode mode = ScriptedHttpServer::Mode::Reply;
    };
    // Two rows have an empty reply: with the default mode it means a refused connection, with
    // NeverAnswer a server that stays silent. The truncated row sends half the body but announces
    // its full length.
    const Case cases[] = {
        {"connection refused", "", "could not be downloaded"},
        {"404", ScriptedHttpServer::Reply(404, "missing"), "HTTP status 404"},
        {"500", ScriptedHttpServer::Reply(500, "oops"), "HTTP status 500"},
        {"204 without a body", ScriptedHttpServer::Reply(204, ""), "status 204"},
        {"200 with an empty body", ScriptedHttpServer::Reply(200, ""), "is empty"},
        {"time-out", "", "could not be downloaded", 0.3, ScriptedHttpServer::Mode::NeverAnswer},
        {"truncated body", ScriptedHttpServer::CutShort(body.substr(0, body.size() / 2), body.size()), "could not be downloaded"},
        {"corrupt ZIP", ScriptedHttpServer::Reply(200, corrupt), "cannot be unpacked"},
        {"not a ZIP", ScriptedHttpServer::Reply(200, document), "cannot be unpacked"},
        {"wrong scramble value", ScriptedHttpServer::Reply(200, std::string(otherKey.begin(), otherKey.end())), "refused"},
        {"oversized entry", ScriptedHttpServer::Reply(200, std::string(big.begin(), big.end())), "limit"},
        {"malformed document", ScriptedHttpServer::Reply(200, [] {
             // Valid JSON under the right key, so the refusal comes from the layout of the table
             // and not from unpacking.
             const auto a = testing::ScrambledArchive(R"({"gameMaster":{"version_info":[{"a":"id"}]}})", kKey);
             return std::string(a.begin(), a.end());
         }()), "refused"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ScriptedHttpServer> scripted;
        std::string base;
        // The mode is tested before the reply, because the time-out case has an empty reply too
        // and would otherwise be taken for a refused connection.
        if (c.mode == ScriptedHttpServer::Mode::NeverAnswer) {
            scripted = std::make_unique<ScriptedHttpServer>("", c.mode);
            base = scripted->Url("");
        } else if (!c.reply.empty()) {
            scripted = std::make_unique<ScriptedHttpServer>(c.reply);
            base = scripted->Url("");
        } else {
            const std::string refusing = testing::RefusingUrl();
            // Drops everything from the last slash on, since the manager adds its own path to the
            // base.
            base = refusing.substr(0, refusing.rfind('/'));
        }
        // The limit is measured from the document, so the good archive fits and only the padded
        // one is too large.
        const auto start = device.Boot(base, c.timeOut, document.size() + 1024);
        EXPECT_EQ(start.failures, 1) << c.name;
        EXPECT_FALSE(start.initialized) << c.name;
        EXPECT_NE(start.reason.find(c.reason), std::string::npos) << c.name << ": " << start.reason;
        EXPECT_EQ(Snapshot(*device.store), before) << c.name;
        EXPECT_EQ(device.plainPlayer.gameVersion, 3) << c.name;
    }
}

TEST_P(VelDataManagerTest, AFaultyGameArchiveKeepsTheStoredGameTables) {
    ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    const DataTable before = device.store->GetAllData("parameter");
    // Raising the version to 4 makes the next boot fetch the faulty game archive.
    served.PutDocument("prd", "version_2", VersionDocument(4), kKey);
    // Good tables first, then one whose row does not fit its column: nothing of it is stored.
    served.PutDocument("prd", "game_new2",
                       MasterDocument({{"parameter", ParameterTable(0.9)},
                                       {"box_coin", MasterTable({"id", "coin"}, {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL"},
                                                                {{1, 100}, {2, "lots"}})}}),
                       kKey);
    const auto start = device.Boot(server.BaseUrl());
    EXPECT_EQ(start.failures, 1);
    EXPECT_NE(start.reason.find("\"box_coin\""), std::string::npos) << start.reason;
    // The table was never stored before, so having no columns shows that it was not even created.
    EXPECT_TRUE(device.store->GetAllData("box_coin").Columns.empty());
    EXPECT_EQ(device.store->GetAllData("parameter").Rows.size(), before.Rows.size());
    // The new parameter table was sound and came first, yet 0.25 stands instead of 0.9: one bad
    // table holds back the whole archive.
    EXPECT_EQ(DataValueText(device.store->GetAllData("parameter").Rows[1]["number_and"]), "0.25");
    EXPECT_EQ(device.plainPlayer.gameVersion, 3);  // so the next start fetches the game archive again
}

// The boot waits for the load as one step of its own routine.
class BootProbe : public Component {
    QUILL_COMPONENT(BootProbe)
public:
    // Has to be set before the routine starts or a frame runs, as Boot and Update both use it
    // without a check.
    VelDataManager* manager = nullptr;
    int failures = 0;
    int framesAfterInitialized = 0;  // frames that began after the caching, before the load ended
    bool finished = false;

    Routine Boot() {
        // Waits here until the load routine has ended. finished is set only on resuming, so the
        // gap after IsInitialized is what Update counts.
        co_await manager->LoadMasterData([this] { ++failures; });
        finished = true;
    }
    void Update() override {
        if (manager->IsInitialized() && !finished) ++framesAfterInitialized;
    }
};

TEST_P(VelDataManagerTest, RunsAsAStepOfAnotherRoutineAcrossFrames) {
    World world;
    DeliverySettings settings;
    settings.cdnBaseUrl = server.BaseUrl();
    settings.scrambleKey = kKey;
    SceneObject* object = SceneObject::Create("Loading");
    auto* manager = object->AddComponent<VelDataManager>(settings, device.store.get(), device.player);
    auto* boot = object->AddComponent<BootProbe>();
    // Set before StartRoutine, which runs Boot up to its first wait; that is why the manager is
    // already loading when the call returns.
    boot->manager = manager;
    const RoutineHandle handle = StartRoutine(*boot, boot->Boot());
    EXPECT_TRUE(manager->IsLoading());
    EXPECT_FALSE(boot->finished);  // a download never completes inside the frame that starts it
    const int frames = RunLoad(world, *manager);
    // One frame more, so that the waiting routine has surely resumed after the load ended.
    world.Step(1.0f / 30.0f);
    EXPECT_TRUE(boot->finished);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(boot->failures, 0);
    EXPECT_TRUE(manager->IsInitialized());
    // Just a lower bound, because the number of frames spent waiting for the downloads depends on
    // timing.
    EXPECT_GE(frames, 3);
    EXPECT_EQ(boot->framesAfterInitialized, 1) << "one frame passes between caching and the end of the load";
    EXPECT_EQ(manager->Model().ParameterList.size(), 2u);
}

TEST_P(VelDataManagerTest, AnArchiveReplacesItsTablesWholeAndLeavesTheOthers) {
    ASSERT_TRUE(device.Boot(server.BaseUrl()).initialized);
    // The version goes from 3 to 4, so the next boot fetches the game archive with its three kinds
    // of table: parameter with new columns and rows, box_coin with columns but no rows, and
    // ab_test as an empty array.
    served.PutDocument("prd", "version_2", VersionDocument(4), kKey);
    served.PutDocument(
        "prd", "game_new2",
        MasterDocument({{"parameter", MasterTable({"id", "keyword", "number_and", "note"},
                                                  {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "REAL NOT NULL", "TEXT NOT NULL"},
                                                  {{7, "speed_up_rate", 2.5, true}})},
                        {"box_coin", MasterTable({"id", "coin"}, {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL"}, {})},
                        {"ab_test", OrderedJson::array()}}),
        kKey);
    const auto start = device.Boot(server.BaseUrl());
    ASSERT_TRUE(start.initialized) << start.reason;
    // The old rows and columns are gone; a boolean in a text column arrives as "True".
    const DataTable parameter = device.store->GetAllData("parameter");
    EXPECT_EQ(parameter.Columns, (std::vector<std::string>{"id", "keyword", "number_and", "note"}));
    ASSERT_EQ(parameter.Rows.size(), 1u);
    EXPECT_EQ(parameter.Rows[0]["number_and"], DataValue(2.5));
    EXPECT_EQ(parameter.Rows[0]["note"], DataValue(std::string("True")));
    // The model's list follows the replaced table: one row where the first boot had two.
    ASSERT_EQ(start.model.ParameterList.size(), 1u);
    EXPECT_FLOAT_EQ(start.model.ParameterList[0].Number, 2.5f);
    // Names and attributes only: an empty table with its columns.
    const DataTable box = device.store->GetAllData("box_coin");
    EXPECT_EQ(box.Columns, (std::vector<std::string>{"id", "coin"}));
    EXPECT_TRUE(box.Rows.empty());
    // An empty table array leaves the stored table as it was: true arrived as 1.
    const DataTable ab = device.store->GetAllData("ab_test");
    ASSERT_EQ(ab.Rows.size(), 2u);
    EXPECT_EQ(ab.Rows[0]["is_test_and"], DataValue(int32_t{1}));
    EXPECT_EQ(ab.Rows[1]["is_test_and"], DataValue(int32_t{0}));
    EXPECT_EQ(start.model.ABTestList.size(), 2u);
}

// With the player's own database record: the game version reached by the first start is saved
// with the player row, so the next process fetches only the version archive.
class PlayerDatabaseDeliveryTest : public VelDataManagerTest {};
// Only the database kind is used, since the memory kind sets no data folder. The tests of the base
// fixture do not run again, because each TEST_P belongs to the suite it names.
INSTANTIATE_TEST_SUITE_P(Stores, PlayerDatabaseDeliveryTest, ::testing::Values(StoreKind::Database), StoreName);

TEST_P(PlayerDatabaseDeliveryTest, TheSavedPlayerRowCarriesTheGameVersionIntoTheNextProcess) {
    for (int start = 0; start < 2; ++start) {
        // A new player store in each pass stands for a new process, so the second pass knows only
        // what the first one saved.
        PlayerDataStore players;
        ASSERT_EQ(players.InitPlayerDAO(), 0) << players.LastError();
        PlayerMasterRecord record(players);
        device.player = &record;
        const auto boot = device.Boot(server.BaseUrl());
        ASSERT_TRUE(boot.initialized) << boot.reason;
        // The first pass starts without a game version and fetches both archives; the second finds
        // the saved 3 and fetches one.
        EXPECT_EQ(boot.requested.size(), start == 0 ? 2u : 1u) << "start " << start;
        EXPECT_EQ(players.PlayerEntity->Value().GameVersion, 3);
        // Saved before the player store goes out of scope; without this the second pass would
        // fetch the game archive again.
        ASSERT_EQ(players.SavePlayerEntity(), 0) << players.LastError();
        // The record is local to the pass, so the device must not keep pointing at it.
        device.player = &device.plainPlayer;
    }
}

}  // namespace
}  // namespace quill
