#include "app/GameProgram.h"
#include "common/GlobalParameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "common/Service.h"
#include "app/VelGameManager.h"
#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/os/TimeZone.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/SdkSettings.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/RunningRound.h"
#include "round/InGameModel.h"
#include "storage/PlayerDataStore.h"
#include "storage/StorageTestSupport.h"
#include "support/TempDir.h"
#include "world/StageCourse.h"
#include "world/StageItemManager.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The program without a window over the game's own master tables, packed and served from a
// folder by the embedded loopback server, in a fresh data folder.
class GameProgramTest : public test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The consent popups follow the device's time zone: pinned outside the data-protection
        // zones unless a test says otherwise, whatever zone the machine is in.
        SetTimeZoneOverride("Asia/Tokyo");
        Application::ResetQuit();
        SdkSettings::Reset();
        tables = served.Path() / "tables";
        fs::copy(fs::path(QR_SOURCE_DIR) / "content/master", tables, fs::copy_options::recursive);
    }
    void TearDown() override {
        SdkSettings::Reset();
        SetTimeZoneOverride(std::nullopt);
        StorageTest::TearDown();
    }

    // Packs the tables (after a test's edits) into the served folder.
    void Pack() {
        const DeliverySettingsRead settings = LoadDeliverySettings(DefaultDeliverySettingsPath());
        ASSERT_TRUE(settings.value) << settings.error;
        const MasterPackResult packed = PackMasterFolder({tables, served.Path() / "cdn", "prd", settings.value->scrambleKey});
        ASSERT_TRUE(packed.error.empty()) << packed.error;
    }
    LaunchOptions Headless(int rounds) {
        LaunchOptions o;
        o.headless = true;
        o.rounds = rounds;
        o.seed = 7;
        o.cdnDir = (served.Path() / "cdn").string();
        o.report = (served.Path() / "report.jsonl").string();
        return o;
    }
    std::vector<std::string> ReportLines() {
        std::ifstream in(served.Path() / "report.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The whole-number value of a parameter key in the test's tables.
    int Parameter(const std::string& key) {
        std::istringstream rows(test::ReadFile(tables / "parameter.tsv"));
        for (std::string row; std::getline(rows, row);) {
            const size_t at = row.find("\t" + key + "\t");
            if (at != std::string::npos) return std::stoi(row.substr(at + key.size() + 2));
        }
        ADD_FAILURE() << "no parameter " << key;
        return 0;
    }
    // Replaces `from` by `to` in one table file.
    void Edit(const std::string& table, const std::string& from, const std::string& to) {
        const fs::path file = tables / (table + ".tsv");
        std::string text = test::ReadFile(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        test::WriteFile(file, text);
    }

    // Runs the program without a window; what it printed on stderr goes to `err`.
    int RunHeadlessCapturingStderr(const LaunchOptions& options, std::string& err) {
        GameProgram program(options);
        if (!program.Prepare({})) {
            ADD_FAILURE() << program.Error();
            return -1;
        }
        ::testing::internal::CaptureStderr();
        const int status = program.RunHeadless();
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }
    // Plays the program's world to its end the way the headless loop does, and notes where the
    // player's character was when play began and after `watchSeconds` of play.
    struct Played {
        int status = 0;
        std::string error;
        Vector3 start, end;
    };
    Played PlayWatchingThePlayer(GameProgram& program, double watchSeconds) {
        Played played;
        World world;
        program.BuildWorld(nullptr);
        std::optional<Vector3> start;
        double playTime = 0;
        for (int frame = 0; frame < 200000 && program.KeepRunning(); ++frame) {
            world.Step(GlobalParameter::FrameTime);
            if (program.Status().state == BootStatus::State::Running) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if (!RunningRound::IsPlaying() || program.RoundsEnded() > 0 || playTime > watchSeconds) continue;
            const CharacterPresenter* player = InGameInstance::I->PlayerPresenter.Get();
            if (player == nullptr) continue;
            const Vector3 at = player->GetTransform()->Position();
            if (!start) start = at;
            played.start = *start;
            played.end = at;
            playTime += GlobalParameter::FrameTime;
        }
        played.status = program.ExitStatus();
        played.error = program.RoundError();
        return played;
    }

    // A new data folder under the served one, with the key material, made the app's.
    fs::path FreshDataFolder(const std::string& name) {
        const fs::path data = served.Path() / name;
        fs::create_directories(data);
        AppFolders::SetDataDir(data);
        AbstructDAO::Define::PersistentDataPath.clear();
        test::WriteKeyMaterial(data, test::kTestKey);
        return data;
    }
    // How a run's boot goes: frames idled before it, and the real time each of its frames takes.
    struct Boot {
        int idleFrames = 0;
        int frameMicroseconds = 200;
    };
    // Runs the program headless over `data` (its report goes there, appended) and returns the
    // report lines it wrote.
    std::string RunBooted(LaunchOptions options, const fs::path& data, Boot boot) {
        const fs::path report = data / "report.jsonl";
        std::error_code ec;
        fs::remove(report, ec);
        AppFolders::SetDataDir(data);
        AbstructDAO::Define::PersistentDataPath.clear();
        options.report = report.string();
        GameProgram program(options);
        if (!program.Prepare({})) {
            ADD_FAILURE() << program.Error();
            return {};
        }
        World world;
        for (int idle = 0; idle < boot.idleFrames; ++idle) world.Step(GlobalParameter::FrameTime);
        program.BuildWorld(nullptr);
        for (int frame = 0; frame < 200000 && program.KeepRunning(); ++frame) {
            world.Step(GlobalParameter::FrameTime);
            if (program.Status().state == BootStatus::State::Running)
                std::this_thread::sleep_for(std::chrono::microseconds(boot.frameMicroseconds));
        }
        EXPECT_EQ(program.ExitStatus(), 0) << program.RoundError();
        return test::ReadFile(report);
    }

    testing::TempDir served;
    fs::path tables;
};

TEST_F(GameProgramTest, BootsThenPlaysStageAfterStageThroughTheHomeScreenAndTheResultSequence) {
    Pack();
    GameProgram program(Headless(3));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    EXPECT_EQ(program.RunHeadless(), 0);
    EXPECT_EQ(program.Status().state, BootStatus::State::Finished);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"seed\":7"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"seed\":8"), std::string::npos) << lines[1];

    // The bot taps start on each home screen and answers the popups; every round's counters
    // move as a player's would: a clear moves on a stage and banks the round's coins.
    int expectedStage = 1;
    int coins = 0;
    for (const std::string& line : lines) {
        const nlohmann::json round = nlohmann::json::parse(line);
        EXPECT_EQ(round.at("stage_before"), expectedStage) << line;
        EXPECT_EQ(round.at("stage"), expectedStage) << line;
        const bool cleared = round.at("result") == "Clear";
        if (cleared) {
            EXPECT_GE(round.at("coins_banked").get<int>(), round.at("coins").get<int>()) << line;
        }
        expectedStage = round.at("stage_after").get<int>();
        EXPECT_EQ(expectedStage, round.at("stage_before").get<int>() + (cleared ? 1 : 0)) << line;
        EXPECT_EQ(round.at("popups").front(), cleared ? "ClearPopup" : "GameOverPopup") << line;
        coins = round.at("coin_total").get<int>();
    }
    EXPECT_GT(coins, 0);

    // The player record holds what the report says, and the first round ended the tutorial.
    PlayerDataStore players;
    ASSERT_EQ(players.InitPlayerDAO(), 0);
    players.CachePlayerData();
    ASSERT_TRUE(players.PlayerEntity);
    EXPECT_EQ(players.PlayerEntity->Value().CurrentStageNum, expectedStage);
    EXPECT_EQ(players.PlayerEntity->Value().Coin, coins);
    EXPECT_FALSE(players.PlayerEntity->Value().IsTutorial);
}

TEST_F(GameProgramTest, TheHeadlessEndGoesThroughTheBackgroundStepAndSchedulesTheReminders) {
    Pack();
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    EXPECT_EQ(program.RunHeadless(), 0);
    const std::string schedule = test::ReadFile(AppFolders::DataDir() / "notifications.json");
    EXPECT_NE(schedule.find("\"scheduled\": ["), std::string::npos) << schedule;
    EXPECT_EQ(schedule.find("\"scheduled\": []"), std::string::npos) << schedule;
}

// A booted round is a function of the master data, the player record at its start, the stage,
// the side, the seed and the input: how long the boot took (in frames, waiting on the network)
// does not reach it. Each run starts from a fresh data folder; the second one idles frames
// before the boot and runs its boot frames slower, so the round begins at another frame.
TEST_F(GameProgramTest, TheSameSeededRoundFromTwoFreshDataFoldersGivesTheSameReportWhateverTheBootTook) {
    Pack();
    const struct {
        int stage;
        LaunchSide side;
    } cases[] = {{1, LaunchSide::Escape}, {1, LaunchSide::Chase}, {27, LaunchSide::Escape},
                 {27, LaunchSide::Chase}, {70, LaunchSide::Escape}, {70, LaunchSide::Chase}};
    for (const auto& c : cases) {
        std::string reports[2];
        for (int run = 0; run < 2; ++run) {
            const fs::path data = FreshDataFolder("data-" + std::to_string(c.stage) + "-" +
                                                  std::to_string(static_cast<int>(c.side)) + "-" + std::to_string(run));
            LaunchOptions o = Headless(1);
            o.stage = c.stage;
            o.side = c.side;
            o.seed = 5;
            reports[run] = RunBooted(o, data, run == 0 ? Boot{} : Boot{7, 1500});
        }
        EXPECT_FALSE(reports[0].empty());
        EXPECT_EQ(reports[0], reports[1]) << "stage " << c.stage << (c.side == LaunchSide::Chase ? " chasing" : " escaping");
    }
}

// Rounds played one after another in one process are the rounds each process plays alone from
// the record the one before left (the data folder goes on from run to run).
TEST_F(GameProgramTest, TwentyRoundsInOneProcessAreTheTwentyRoundsOfTwentyProcesses) {
    Pack();
    constexpr int kRounds = 20;
    LaunchOptions all = Headless(kRounds);
    all.stage = 24;
    all.seed = 40;
    const std::string together = RunBooted(all, FreshDataFolder("together"), {});
    const fs::path data = FreshDataFolder("apart");
    std::string apart;
    for (int round = 0; round < kRounds; ++round) {
        LaunchOptions one = Headless(1);
        one.stage = 24;
        one.seed = 40 + round;
        apart += RunBooted(one, data, {round % 5, 200});
    }
    EXPECT_EQ(std::count(together.begin(), together.end(), '\n'), kRounds);
    EXPECT_EQ(together, apart);
}

TEST_F(GameProgramTest, PlaysTheChosenStageOnTheChosenSide) {
    Pack();
    LaunchOptions o = Headless(1);
    o.stage = 5;
    o.side = LaunchSide::Chase;
    GameProgram program(o);
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    EXPECT_EQ(program.RunHeadless(), 0);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json round = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(round.at("stage"), 5);
    EXPECT_EQ(round.at("role"), "Chase");
    EXPECT_NE(round.at("result"), "None") << lines[0];
    int chasers = 0;
    for (const auto& character : round.at("characters")) chasers += character.at("role") == "Chase";
    EXPECT_GE(chasers, 1);
}

TEST_F(GameProgramTest, AStageBeyondTheStageOrderTableEndsTheRunWithStatusTwoAndNoRound) {
    Pack();
    LaunchOptions o = Headless(1);
    o.stage = 500;
    std::string err;
    const int status = RunHeadlessCapturingStderr(o, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.rfind("quillrun: stage 500 does not exist: the stage-order table has stages 1..", 0), 0u) << err;
    EXPECT_TRUE(ReportLines().empty());
}

// A character runs on by itself in the last direction it was steered, so a round nobody steers
// runs straight ahead from the start.
TEST_F(GameProgramTest, AScriptSteersThePlayerThroughTheJoystickAwayFromTheRunNobodySteers) {
    Pack();
    const fs::path steer = served.Path() / "steer.txt";
    const fs::path stand = served.Path() / "stand.txt";
    test::WriteFile(steer, "# forward, then across\n0 0 1\n1.5 1 0\n");
    test::WriteFile(stand, "0 release\n");
    std::vector<Played> runs;
    for (const fs::path& script : {steer, stand}) {
        LaunchOptions o = Headless(1);
        o.input = script.string();
        GameProgram program(o);
        ASSERT_TRUE(program.Prepare({})) << program.Error();
        runs.push_back(PlayWatchingThePlayer(program, 3));
        EXPECT_EQ(runs.back().status, 0) << runs.back().error;
    }
    const std::vector<std::string> reports = ReportLines();
    ASSERT_EQ(reports.size(), 2u);
    const Played& steered = runs[0];
    const Played& unsteered = runs[1];
    EXPECT_NEAR(Vector3::Distance(steered.start, unsteered.start), 0.0f, 0.5f) << "the same start";
    // Nobody holds the stick and no bot steps in: the character only runs on, its sideways
    // position as it was; the script's push across moves it sideways.
    EXPECT_NEAR(unsteered.end.x, unsteered.start.x, 0.5f);
    EXPECT_GT(std::abs(steered.end.x - steered.start.x), 3.0f);
    EXPECT_GT(Vector3::Distance(steered.end, unsteered.end), 5.0f);
    EXPECT_NE(reports[0], reports[1]);
    for (const std::string& line : reports) EXPECT_NE(line.find("\"role\":\"Escape\""), std::string::npos) << line;
}

TEST_F(GameProgramTest, ABadInputScriptStopsTheProgramBeforeTheBootNamingTheLine) {
    const fs::path script = served.Path() / "bad.txt";
    test::WriteFile(script, "0 0 1\n2 sideways\n");
    LaunchOptions o = Headless(1);
    o.input = script.string();
    GameProgram program(o);
    EXPECT_FALSE(program.Prepare({}));
    EXPECT_EQ(program.Error(), script.string() + ":2: expected '<seconds> <x> <y>' or '<seconds> release'");
}

// The first round's scene as the program builds it, with stage 1 played on the turned course.
TEST_F(GameProgramTest, TheRoundStandsOnItsCourseAsTheFirstChildOfStageWithTheCoursesItems) {
    Edit("parkour_stage", "1\tCourse01_FirstSteps", "1\tCourse07_Crossroads");  // turned by 90 degrees
    Pack();
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    World world;
    program.BuildWorld(nullptr);
    for (int frame = 0; frame < 100000 && !RunningRound::IsPlaying(); ++frame) {
        ASSERT_NE(program.Status().state, BootStatus::State::Failed) << program.Status().error;
        world.Step(GlobalParameter::FrameTime);
        if (program.Status().state == BootStatus::State::Running) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(RunningRound::IsPlaying());
    const SceneObject* stage = world.Find("Stage");
    ASSERT_NE(stage, nullptr);
    const SceneObject& course = *stage->Children().front();
    EXPECT_NE(course.GetComponent<StageCourse>(), nullptr) << course.Name();
    EXPECT_NEAR(course.GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f) << "the turn the climb reads";
    const StageItemManager* items = StageItemManager::I();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->ActiveItems().size(), static_cast<size_t>(Parameter("field_item_count"))) << "field_item_count coins";
    EXPECT_FALSE(items->OriginDirectItems().empty());
    const SceneObject* guards = world.Find("SideGuards");
    ASSERT_NE(guards, nullptr);
    EXPECT_TRUE(guards->ActiveSelf()) << "shown once play begins";
}

TEST_F(GameProgramTest, WithoutTheNetworkTheOfflinePopupEndsTheRunWithStatusThreeAndNamesTheCause) {
    LaunchOptions o = Headless(1);
    o.cdnDir.clear();
    o.cdnUrl = "http://127.0.0.1:9/quillrun";   // nothing listens there
    std::string err;
    const int status = RunHeadlessCapturingStderr(o, err);
    EXPECT_EQ(status, 3);
    // The popup stays the player's; the line after it says what failed.
    EXPECT_EQ(err.rfind("Error\nNetwork is unstable...\nquillrun: network fault: the version archive could not be "
                        "downloaded", 0), 0u) << err;
    EXPECT_TRUE(ReportLines().empty());
}

// Headless in a data-protection zone the bot answers the consent popups by the stated policy;
// with nobody to answer (a script steers), the popup is printed and the run stops at once.
TEST_F(GameProgramTest, TheConsentPopupsAreAnsweredByTheStatedPolicyOrStopTheRun) {
    Pack();
    const fs::path script = served.Path() / "steer.txt";
    test::WriteFile(script, "0 0 1\n");
    struct Case {
        const char* zone;
        LaunchConsent consent;
        bool scripted;
        int status;
        const char* err;     // the start of what is printed on stderr
        bool agreed;         // the terms stand accepted in the player record afterwards
    };
    const Case cases[] = {
        {"Asia/Tokyo", LaunchConsent::Unset, false, 0, "", false},
        {"Asia/Tokyo", LaunchConsent::Decline, true, 0, "", false},
        {"Europe/Paris", LaunchConsent::Unset, false, 0, "", true},
        {"Europe/Paris", LaunchConsent::Accept, true, 0, "", true},
        {"Europe/Paris", LaunchConsent::Decline, false, 3, "Terms of Use\nPlease read and agree to the Terms of Use "
         "and the Privacy Policy to play.\nquillrun: --consent decline does not accept the terms", false},
        {"Europe/Paris", LaunchConsent::Unset, true, 3, "Terms of Use\nPlease read and agree to the Terms of Use "
         "and the Privacy Policy to play.\nquillrun: the terms of use wait for a person", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.scripted ? ", scripted" : ", bot"));
        fs::remove_all(AppFolders::DataDir());
        fs::create_directories(AppFolders::DataDir());
        test::WriteKeyMaterial(AppFolders::DataDir(), test::kTestKey);
        SetTimeZoneOverride(c.zone);
        LaunchOptions o = Headless(1);
        o.consent = c.consent;
        if (c.scripted) o.input = script.string();
        std::string err;
        EXPECT_EQ(RunHeadlessCapturingStderr(o, err), c.status) << err;
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
        PlayerDataStore players;
        ASSERT_EQ(players.InitPlayerDAO(), 0) << players.LastError();
        EXPECT_EQ(players.PlayerEntity->Peek().IsAgreeServiceTerms, c.agreed);
    }
}

TEST_F(GameProgramTest, AnAppBelowTheMinimumVersionStopsAtTheForcedUpdate) {
    // The Android minimum (the desktop reads it) stands just before the store links.
    Edit("version_info", "\t1.0.0\thttps://apps", "\t99.0.0\thttps://apps");
    Pack();
    std::string err;
    const int status = RunHeadlessCapturingStderr(Headless(1), err);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(err, "Notice\nPlease update to the latest version from the store\n");
}

TEST_F(GameProgramTest, TheFirstStartPutsAnEmptyRemoteConfigurationInTheDataFolderAndKeepsAnEditedOne) {
    Pack();
    const fs::path file = AppFolders::DataDir() / "remote-config.json";
    {
        GameProgram program(Headless(1));
        ASSERT_TRUE(program.Prepare({})) << program.Error();
        EXPECT_EQ(test::ReadFile(file), "{\"configs\": {}}\n");
    }
    const std::string edited = R"({"configs": {"ingame_ad_interval": "3"}, "ab_id": "t1", "ab_variant_id": "b"})";
    test::WriteFile(file, edited);
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    EXPECT_EQ(test::ReadFile(file), edited);
}

TEST_F(GameProgramTest, TheBootedGameSendsTheTableStagesAttributionAndSchedulesEachReminderOnceInTheBackground) {
    // Attribution stages and reminders of the test's own, whatever the default tables hold.
    test::WriteFile(tables / "tenjin_event.tsv",
                    "id\torder_id\nINTEGER PRIMARY KEY NOT NULL\tINTEGER NOT NULL\n1\t5\n2\t10\n");
    test::WriteFile(tables / "push.tsv",
                    "id\ttime\ttitle\tdesc\n"
                    "INTEGER PRIMARY KEY NOT NULL\tINTEGER NOT NULL\tTEXT NOT NULL\tTEXT NOT NULL\n"
                    "1\t86400\tQuillrun\tThe chasers are waiting for you!\n"
                    "2\t259200\tQuillrun\tNew stages to run through!\n");
    Edit("parameter", "\tinterval_tenjin_clear_event\t" + std::to_string(Parameter("interval_tenjin_clear_event")),
         "\tinterval_tenjin_clear_event\t0");
    Pack();
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    World world;  // goes before the program: its components point into the program's parts
    program.BuildWorld(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (program.Status().state == BootStatus::State::Running && std::chrono::steady_clock::now() < deadline) {
        world.Step(GlobalParameter::FrameTime);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(program.Status().state, BootStatus::State::Finished) << program.Status().error;

    // The tables name stages 5 and 10 for attribution and set no interval: only those two clears
    // send an event.
    for (const int stage : {4, 5, 6, 10}) Service::Analytics().SendTenjinClearEventIfDue(stage);
    std::vector<std::string> sent;
    for (const auto& line : EventLogFile::ReadLines(AppFolders::DataDir() / AttributionSdk::kEventFileName))
        if (line.value("event", "") != "connect") sent.push_back(line.value("event", ""));
    EXPECT_EQ(sent, (std::vector<std::string>{"Stage_Clear_5", "Stage_Clear_10"}));

    // Twice to the background without coming back: each reminder of the "push" table once.
    VelGameManager::I()->OnApplicationPause(true);
    VelGameManager::I()->OnApplicationPause(true);
    const auto& scheduled = world.System<LocalNotifications>().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].notification.text, "The chasers are waiting for you!");
    EXPECT_EQ(scheduled[1].notification.text, "New stages to run through!");
    VelGameManager::I()->OnApplicationPause(false);
    EXPECT_TRUE(world.System<LocalNotifications>().Scheduled().empty());
}

}  // namespace
}  // namespace quill
