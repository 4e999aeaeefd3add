/*
 * Checks how archive names depend on the environment and how the delivery settings are read, both
 * from the shipped file and from JSON built in the test. A good read carries a value; a bad one
 * carries no value and an error that starts with the source name and points at the key. The bad
 * cases each change one key of a minimal valid document, so a failure can only come from that key.
 */
#include "master/DeliverySettings.h"

#include <gtest/gtest.h>

#include "master/MasterArchivePath.h"

namespace quill {
namespace {

using Json = nlohmann::json;

TEST(MasterArchivePath, NamesTheArchivesOfEachEnvironment) {
    struct Case {
        const char* env;
        const char* version;
        const char* gameNew;
        const char* gameOld;
    };
    // Both parts of a name vary separately: "dev" pairs the plain version archive with the "2"
    // game archives, while "testB" uses the plain names for both.
    const Case cases[] = {
        {"prd", "version_2", "game_new2", "game_old2"}, {"stg", "version_2", "game_new2", "game_old2"},
        {"dev", "version", "game_new2", "game_old2"},   {"testB", "version", "game_new", "game_old"},
        {"Ctrl", "version_2", "game_new2", "game_old2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionArchiveName(c.env), c.version) << c.env;
        EXPECT_EQ(GameArchiveName(c.env, true), c.gameNew) << c.env;
        EXPECT_EQ(GameArchiveName(c.env, false), c.gameOld) << c.env;
    }
    EXPECT_EQ(MasterArchivePath("prd", "version_2"), "/master/prd/version_2.json.encrypted.zip");
}

TEST(DeliverySettings, TheShippedFileIsValid) {
    const DeliverySettingsRead read = LoadDeliverySettings(DefaultDeliverySettingsPath());
    ASSERT_TRUE(read.value.has_value()) << read.error;
    EXPECT_EQ(read.value->timeOutSeconds, 30.0);
    EXPECT_EQ(read.value->maxArchiveEntryBytes, 64u << 20);
    // Only the last nine characters, the length of "/quillrun", are compared, so the host may
    // change without breaking the test.
    EXPECT_EQ(read.value->cdnBaseUrl.substr(read.value->cdnBaseUrl.size() - 9), "/quillrun");
    EXPECT_EQ(read.value->serverTimeUrl.substr(read.value->serverTimeUrl.size() - 8), "/api/fst");
}

TEST(DeliverySettings, FillsDefaultsAndNamesTheBadKey) {
    const Json minimal = {{"cdnBaseUrl", "http://127.0.0.1:8080/"}, {"serverTimeUrl", "https://t/api/fst"}, {"scrambleKey", 7}};
    const auto read = ParseDeliverySettings(minimal, "x.json");
    ASSERT_TRUE(read.value.has_value()) << read.error;
    EXPECT_EQ(read.value->cdnBaseUrl, "http://127.0.0.1:8080");  // trailing slash dropped
    EXPECT_EQ(read.value->scrambleKey, 7);
    EXPECT_EQ(read.value->timeOutSeconds, 30.0);
    // 64u << 20 is 67,108,864 bytes, the limit used when the key is left out.
    EXPECT_EQ(read.value->maxDownloadBytes, 64u << 20);

    struct Case {
        const char* key;
        Json value;  // null: remove the key
        const char* reason;
    };
    // The range, the type, a required key and an unknown key are all covered. The misspelt
    // "scrambleKye" is refused even though the correct key is present too, so a typing slip is not
    // silently ignored.
    const Case cases[] = {
        {"scrambleKey", 256, "\"scrambleKey\" must be a whole number from 0 to 255"},
        {"scrambleKey", "90", "\"scrambleKey\""},
        {"scrambleKey", nullptr, "missing \"scrambleKey\""},
        {"cdnBaseUrl", "file:///etc", "\"cdnBaseUrl\" must be an http"},
        {"timeOutSeconds", 0, "\"timeOutSeconds\""},
        {"maxArchiveEntryBytes", -1, "\"maxArchiveEntryBytes\""},
        {"scrambleKye", 1, "unknown key \"scrambleKye\""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one bad value from leaking into the next.
        Json settings = minimal;
        if (c.value.is_null()) {
            settings.erase(c.key);
        } else {
            settings[c.key] = c.value;
        }
        const auto bad = ParseDeliverySettings(settings, "x.json");
        EXPECT_FALSE(bad.value.has_value()) << c.key;
        // rfind with position 0 can match only at the start, so this checks a prefix.
        EXPECT_EQ(bad.error.rfind("x.json: ", 0), 0u) << bad.error;
        EXPECT_NE(bad.error.find(c.reason), std::string::npos) << bad.error;
    }
}

}  // namespace
}  // namespace quill
