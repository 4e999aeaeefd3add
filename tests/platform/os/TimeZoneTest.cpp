/*
 * Checks how the zone id is found from three sources in a fixed order: the TZ value, the text of
 * the timezone file, then the target of the localtime link. The sources are passed in as a struct,
 * so the tests point them into a temporary folder and leave the system's own settings alone. An
 * override, tested last, replaces the answer altogether.
 */
#include "platform/os/TimeZone.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace quill {
namespace {

class TimeZoneSourcesTest : public ::testing::Test {
protected:
    // A null argument leaves that source out: its path is still set, but nothing exists there.
    TimeZoneSources Sources(const char* tz, const char* timezoneFileText, const char* linkTarget) {
        TimeZoneSources sources;
        sources.tz = tz;
        sources.timezoneFile = temp / "timezone";
        sources.localtimeLink = temp / "localtime";
        if (timezoneFileText) std::ofstream(sources.timezoneFile) << timezoneFileText;
        // The target need not exist, because a link may dangle. The zone therefore has to be read
        // from the link's text.
        if (linkTarget) std::filesystem::create_symlink(linkTarget, sources.localtimeLink);
        return sources;
    }
    test::TempFolder temp;
};

TEST_F(TimeZoneSourcesTest, TzWinsInEachOfItsForms) {
    struct Case {
        const char* tz;
        std::optional<std::string> zone;
    };
    // A leading colon, the path up to "zoneinfo/" and a "posix/" below it are all taken off. An
    // empty TZ means UTC, unlike an unset one, which passes the question on to the file.
    const Case cases[] = {
        {"Europe/London", "Europe/London"},
        {":Europe/Paris", "Europe/Paris"},
        {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
        {":/usr/share/zoneinfo/posix/Europe/Oslo", "Europe/Oslo"},
        {"", "UTC"},
        {"/nowhere/zone", "America/New_York"},  // names no zone: the file decides
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        TimeZoneSources sources;
        sources.tz = c.tz;
        sources.timezoneFile = folder / "timezone";
        sources.localtimeLink = folder / "localtime";
        std::ofstream(sources.timezoneFile) << "America/New_York\n";
        EXPECT_EQ(ResolveTimeZoneId(sources), c.zone) << c.tz;
    }
}

TEST_F(TimeZoneSourcesTest, TimezoneFileComesBeforeTheLocaltimeLink) {
    // The file wins over a usable link, and the blanks and line break around its text are trimmed.
    EXPECT_EQ(ResolveTimeZoneId(Sources(nullptr, "  Europe/Berlin \n", "/usr/share/zoneinfo/Asia/Tokyo")),
              "Europe/Berlin");
}

TEST_F(TimeZoneSourcesTest, LocaltimeLinkNamesTheZoneBelowZoneinfo) {
    EXPECT_EQ(ResolveTimeZoneId(Sources(nullptr, nullptr, "../usr/share/zoneinfo/Europe/Moscow")), "Europe/Moscow");
}

TEST_F(TimeZoneSourcesTest, NoSourceGivesNothing) {
    // A file with only a line break counts as no answer, and so does a link whose target has no
    // zoneinfo part.
    EXPECT_EQ(ResolveTimeZoneId(Sources(nullptr, "\n", nullptr)), std::nullopt);
    EXPECT_EQ(ResolveTimeZoneId(Sources(nullptr, nullptr, "/etc/some-copied-file")), std::nullopt);
}

TEST(TimeZoneOverride, ReplacesTheSystemAnswer) {
    SetTimeZoneOverride("Europe/Vienna");
    EXPECT_EQ(SystemTimeZoneId(), "Europe/Vienna");
    // The override holds for the whole process, so it is cleared for the tests that follow.
    SetTimeZoneOverride(std::nullopt);
}

}  // namespace
}  // namespace quill
