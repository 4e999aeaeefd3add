/*
 * Calls the static functions for the file path, app version, time zone name and advertising id and
 * compares their answers with the settings beneath them. The fixture points the data folder into a
 * temporary one before each test and resets it, with the time zone override, afterwards, so
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include "common/CommonNativePlugin.h"
#include "common/VelAndroidPath.h"
#include "common/VelAppVersion.h"
#include "platform/os/AppFolders.h"
#include "platform/os/Prefs.h"
#include "platform/os/TimeZone.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

class NativeCalls : public ::testing::Test {
protected:
    void SetUp() override { AppFolders::SetDataDir(temp / "files"); }
    void TearDown() override {
        AppFolders::SetDataDir({});
        SetTimeZoneOverride(std::nullopt);
    }
    test::TempFolder temp;
};

TEST_F(NativeCalls, InternalFilePathIsTheCreatedDataFolder) {
    // Asked for before canonical() runs, because canonical() throws on a path that does not exist.
    const std::string path = VelAndroidPath::GetInternalFilePath();
    EXPECT_EQ(path, std::filesystem::canonical(temp / "files").string());
}

TEST_F(NativeCalls, AppVersionIsTheBuildVersion) {
    EXPECT_EQ(VelAppVersion::GetAppVersion(), QR_APP_VERSION);
    EXPECT_EQ(VelAppVersion::GetPackageInfo().packageName, "quillrun");
}

TEST_F(NativeCalls, TimeZoneNameFollowsTheSetting) {
    SetTimeZoneOverride("Europe/London");
    EXPECT_EQ(CommonNativePlugin::GetTimeZoneNeme(), "Europe/London");
}

TEST_F(NativeCalls, AdvertisingIdIsKeptInTheDataFolderPrefs) {
    // The id must stay the same from call to call, and be found in prefs.json under its key.
    const std::string id = CommonNativePlugin::GetAndroidADID();
    EXPECT_EQ(CommonNativePlugin::GetAndroidADID(), id);
    EXPECT_EQ(Prefs(temp / "files" / "prefs.json").GetString("advertising_id"), id);
}

}  // namespace
}  // namespace quill
