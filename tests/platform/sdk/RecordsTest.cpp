// The stand-ins that keep records in the data folder: game analytics' event lines and the
// notification schedule.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/LocalNotifications.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

// The data folder is a static setting, so it is pointed at the temporary folder before a test body
// fetches its first system from the World. The destructor body runs before the members are
// destroyed, so the setting is dropped while the folder still exists.
class RecordsTest : public ::testing::Test {
protected:
    RecordsTest() { AppFolders::SetDataDir(folder.path()); }
    ~RecordsTest() override { AppFolders::SetDataDir({}); }

    test::TempFolder folder;
    World world;
};

TEST_F(RecordsTest, DesignEventsAreJsonLinesWithValueTimeAndDimension) {
    GameAnalyticsSdk& sdk = world.System<GameAnalyticsSdk>();
    // A fixed clock makes the time field predictable, so whole JSON lines can be compared.
    sdk.SetClock([] { return int64_t{1767000000}; });
    sdk.AddDesignEvent("Early");
    EXPECT_EQ(sdk.DroppedCount(), 1) << "dropped before the SDK is started, as the real one does";
    sdk.Initialize();
    sdk.AddDesignEvent("Start:0007");
    // The dimension applies from here on: "Start:0007" was written without it, and "Coins" carries
    // it.
    sdk.SetCustomDimension01("prdCtrl");
    sdk.AddDesignEvent("Coins", 250);
    // The byte 0xFF never occurs in valid UTF-8. It must come out as EF BF BD, the encoding of the
    // replacement character U+FFFD, with the text around it intact.
    sdk.AddDesignEvent("Odd \xff text");
    const auto lines = EventLogFile::ReadLines(folder / GameAnalyticsSdk::kEventFileName);
    // Four events were added but "Early" was dropped, not queued, so it leaves no line even after
    // Initialize.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"kind", "design"}, {"id", "Start:0007"}, {"time", 1767000000}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"kind", "design"},
                                        {"id", "Coins"},
                                        {"value", 250},
                                        {"time", 1767000000},
                                        {"dimension01", "prdCtrl"}}));
    EXPECT_EQ(lines[2]["id"], "Odd \xef\xbf\xbd text") << "a broken text is still written";
}

TEST_F(RecordsTest, ARemoteConfigurationIsReadyOnlyOnceReadAndSaysSo) {
    std::ofstream(folder / "remote-config.json") << R"({"configs": {"masterEnv": "dev"}, "ab_id": "exp"})";
    GameAnalyticsSdk& sdk = world.System<GameAnalyticsSdk>();
    int updates = 0;
    sdk.OnRemoteConfigsUpdated().Subscribe([&] { ++updates; });
    sdk.Initialize();
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    // Until the configuration is ready, the caller's own fallback comes back even though the file
    // already holds "dev".
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("masterEnv", "prd"), "prd");
    world.RunFor(0.6);
    EXPECT_TRUE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("masterEnv", "prd"), "dev");
    EXPECT_EQ(sdk.GetABTestingId(), "exp");
    // The file has no variant id, and a missing one reads as empty text.
    EXPECT_EQ(sdk.GetABTestingVariantId(), "");
}

TEST_F(RecordsTest, ANotificationToAnUnknownChannelIsDropped) {
    LocalNotifications& n = world.System<LocalNotifications>();
    EXPECT_EQ(n.SendNotification(Notification{"t", "x", "icon", 100, 1}, "nobody"), -1);
    EXPECT_TRUE(n.Scheduled().empty());
    n.RegisterChannel({"c", "C", "d", NotificationImportance::High});
    // The dropped notification used up no id: the first accepted one still gets 1.
    EXPECT_EQ(n.SendNotification(Notification{"t", "x", "icon", 100, 1}, "c"), 1);
}

TEST_F(RecordsTest, AScheduleFileThatIsNotOneIsSetAsideAndTheServiceStartsEmpty) {
    // This is valid JSON of the wrong shape, with a number where the channels belong. It is
    // written before the service is first fetched, so the service meets it on start.
    std::ofstream(folder / LocalNotifications::kFileName) << R"({"channels": 5})";
    LocalNotifications& n = world.System<LocalNotifications>();
    EXPECT_TRUE(n.Channels().empty());
    EXPECT_NE(n.LastError().find("set aside"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json.bad"));
    n.RegisterChannel({"c", "C", "d", NotificationImportance::High});
    // Reload goes back to the file, so a channel that survives it must have been saved by
    // RegisterChannel.
    n.Reload();
    EXPECT_EQ(n.Channels().size(), 1u) << "a good file is written again";
}

}  // namespace
}  // namespace quill
