/*
 * Checks how SDK settings are read from JSON and which source wins. Parse fills in the keys a text
 * names and keeps defaults for the rest, or returns nothing and explains why in the error text.
 * Current serves the settings in force, taken from the data folder's file unless the program has
 * passed its own to Use. These settings are process-wide, so Reset is needed between sources.
 */
#include "platform/sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/os/AppFolders.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

TEST(SdkSettingsTest, AFileSetsWhatItNamesAndLeavesTheRest) {
    std::string error;
    // Zero is a legal delay, and whole numbers are accepted for fields counted in seconds. Choices
    // are written as words and mapped to enums or, for "unavailable", to a false flag.
    const std::optional<SdkSettings> s = SdkSettings::Parse(R"({
        "ads": {"initialize_seconds": 0, "seed": 9,
                "interstitial": {"fill_rate": 0.25, "failure": "never_close", "close": "auto"},
                "rewarded": {"duration_seconds": 30}},
        "analytics": {"remote_config_file": "/etc/quill/remote.json"},
        "app_analytics": {"dependencies": "unavailable"}
    })", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->ads.initializeSeconds, 0);
    EXPECT_EQ(s->ads.seed, 9u);
    EXPECT_EQ(s->ads.interstitial.fillRate, 0.25);
    EXPECT_EQ(s->ads.interstitial.failure, AdFailureMode::NeverClose);
    EXPECT_EQ(s->ads.interstitial.close, AdCloseMode::Auto);
    EXPECT_EQ(s->ads.interstitial.loadSeconds, 2.0) << "default kept";
    EXPECT_EQ(s->ads.rewarded.durationSeconds, 30);
    EXPECT_EQ(s->ads.banner.failure, AdFailureMode::None);
    EXPECT_EQ(s->analytics.remoteConfigFile, "/etc/quill/remote.json");
    EXPECT_FALSE(s->appAnalytics.dependenciesAvailable);
}

TEST(SdkSettingsTest, BadSettingsAreRefusedWithTheKeyNamed) {
    // Each pair holds a text and a fragment its error must contain. The fragments carry the full
    // dotted path, so a misspelt "fill" is reported as ads.interstitial.fill. Only part of the
    // message is matched, which leaves the rest of the wording free to change.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {"[]", "settings must be an object"},
        {R"({"adds": {}})", "unknown key settings.adds"},
        {R"({"ads": {"interstitial": {"fill": 1}}})", "unknown key ads.interstitial.fill"},
        {R"({"ads": {"interstitial": {"fill_rate": 1.5}}})", "ads.interstitial.fill_rate must be between 0 and 1"},
        {R"({"ads": {"rewarded": {"failure": "sometimes"}}})", "ads.rewarded.failure must be"},
        {R"({"ads": {"banner": {"load_seconds": -1}}})", "ads.banner.load_seconds must be 0 or more"},
        {R"({"ads": {"rewarded": {"close": "never"}}})", "ads.rewarded.close must be button or auto"},
        {R"({"ads": {"seed": -3}})", "ads.seed must be a whole number"},
        {R"({"analytics": {"remote_config_file": ""}})", "analytics.remote_config_file must not be empty"},
        {R"({"app_analytics": {"dependencies": true}})", "app_analytics.dependencies must be a text"},
    };
    for (const auto& [json, message] : cases) {
        std::string error;
        EXPECT_FALSE(SdkSettings::Parse(json, &error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " -> " << error;
    }
}

TEST(SdkSettingsTest, TheDataFolderFileIsUsedAndABadOneFallsBackToTheDefaults) {
    test::TempFolder folder;
    AppFolders::SetDataDir(folder.path());
    {
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before Current reads it. Opening it this way also empties the file, so the
        // second write below replaces the first.
        std::ofstream(folder / SdkSettings::kFileName) << R"({"ads": {"rewarded": {"failure": "load"}}})";
        SdkSettings::Reset();
        EXPECT_EQ(SdkSettings::Current().ads.rewarded.failure, AdFailureMode::Load);
    }
    {
        // The failure mode is a number where a word is required. The result must be the default
        // None, not the Load read a moment ago.
        std::ofstream(folder / SdkSettings::kFileName) << R"({"ads": {"rewarded": {"failure": 1}}})";
        SdkSettings::Reset();
        EXPECT_EQ(SdkSettings::Current().ads.rewarded.failure, AdFailureMode::None);
    }
    SdkSettings custom;
    custom.ads.seed = 42;
    SdkSettings::Use(custom);
    EXPECT_EQ(SdkSettings::Current().ads.seed, 42u) << "what the program chose wins over the folder";
    // Both settings outlive this test, so the custom choice and the folder are cleared for
    // whatever runs next in the process.
    SdkSettings::Reset();
    AppFolders::SetDataDir({});
}

}  // namespace
}  // namespace quill
