#include "app/GameProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/Service.h"
#include "app/VelGameManager.h"
#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/SdkSettings.h"
#include "round/InGameInstance.h"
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
        Application::ResetQuit();
        SdkSettings::Reset();
        tables = served.Path() / "tables";
        fs::copy(fs::path(QR_SOURCE_DIR) / "content/master", tables, fs::copy_options::recursive);
    }
    void TearDown() override {
        SdkSettings::Reset();
        StorageTest::TearDown();
    }

    // Packs the tables (after a test's edits) into the served folder.
    void Pack() {
        const DeliverySettingsRead settings = LoadDeliverySettings(DefaultDeliverySettingsPath());
        ASSERT_TRUE(settings.settings) << settings.error;
        const MasterPackResult packed = PackMasterFolder({tables, served.Path() / "cdn", "prd", settings.settings->scrambleKey});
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
    // Replaces `from` by `to` in one table file.
    void Edit(const std::string& table, const std::string& from, const std::string& to) {
        const fs::path file = tables / (table + ".tsv");
        std::string text = test::ReadFile(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        test::WriteFile(file, text);
    }

    testing::TempDir served;
    fs::path tables;
};

TEST_F(GameProgramTest, BootsThenPlaysRoundAfterRoundOnTheSameStage) {
    Pack();
    GameProgram program(Headless(2));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    EXPECT_EQ(program.RunHeadless(), 0);
    EXPECT_EQ(program.Status().state, BootStatus::State::Finished);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("\"stage\":1"), std::string::npos) << line;
        EXPECT_NE(line.find("\"result\":"), std::string::npos) << line;
    }
    EXPECT_NE(lines[0].find("\"seed\":7"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"seed\":8"), std::string::npos) << lines[1];
}

// The first round's scene as the program builds it, with stage 1 played on the turned course.
TEST_F(GameProgramTest, TheRoundStandsOnItsCourseAsTheFirstChildOfStageWithTheCoursesItems) {
    Edit("parkour_stage", "1\tCourse_001", "1\tCourse_003");
    Pack();
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    World world;
    program.BuildWorld(nullptr);
    for (int frame = 0; frame < 100000 && !InGameInstance::IsPlaying(); ++frame) {
        ASSERT_NE(program.Status().state, BootStatus::State::Failed) << program.Status().error;
        world.Step(GameProgram::kFrameTime);
        if (program.Status().state == BootStatus::State::Running) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(InGameInstance::IsPlaying());
    const SceneObject* stage = world.Find("Stage");
    ASSERT_NE(stage, nullptr);
    const SceneObject& course = *stage->Children().front();
    EXPECT_NE(course.GetComponent<StageCourse>(), nullptr) << course.Name();
    EXPECT_NEAR(course.GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f) << "the turn the climb reads";
    const StageItemManager* items = StageItemManager::I();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->ActiveItems().size(), 8u) << "field_item_count coins";
    EXPECT_FALSE(items->OriginDirectItems().empty());
    const SceneObject* guards = world.Find("SideGuards");
    ASSERT_NE(guards, nullptr);
    EXPECT_TRUE(guards->ActiveSelf()) << "shown once play begins";
}

TEST_F(GameProgramTest, WithoutTheNetworkTheOfflinePopupEndsTheRunWithStatusThree) {
    LaunchOptions o = Headless(1);
    o.cdnDir.clear();
    o.cdnUrl = "http://127.0.0.1:9/quillrun";   // nothing listens there
    GameProgram program(o);
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    ::testing::internal::CaptureStderr();
    const int status = program.RunHeadless();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_EQ(err, "Error\nNetwork is unstable...\n");
    EXPECT_TRUE(ReportLines().empty());
}

TEST_F(GameProgramTest, AnAppBelowTheMinimumVersionStopsAtTheForcedUpdate) {
    Edit("version_info", "null\t1.0.0\t", "null\t99.0.0\t");
    Pack();
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    ::testing::internal::CaptureStderr();
    const int status = program.RunHeadless();
    const std::string err = ::testing::internal::GetCapturedStderr();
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
    Pack();
    GameProgram program(Headless(1));
    ASSERT_TRUE(program.Prepare({})) << program.Error();
    World world;  // goes before the program: its components point into the program's parts
    program.BuildWorld(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (program.Status().state == BootStatus::State::Running && std::chrono::steady_clock::now() < deadline) {
        world.Step(GameProgram::kFrameTime);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(program.Status().state, BootStatus::State::Finished) << program.Status().error;

    // The game's tables name stages 5 and 10 for attribution and set no interval: only those two
    // clears send an event.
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
