#include "app/VelUtil.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(VelUtil, ReleasesByNumericMajorMinorPatch) {
    struct Case {
        const char* target;
        const char* app;
        bool released;
    };
    const Case cases[] = {
        {"1.2.0", "1.2", true},       {"1.10.0", "1.9.9", false}, {"2.0.0", "10.0.0", true},
        {"2.0.0", "1.9.9", false},    {"2.0.0", "2.0.0", true},   {"1.5.0", "1.4.10", false},
        {"1.5.0", "1.5.0", true},     {"", "0.0.1", true},        {"null", "0.0.1", true},
        {"7", "0.0.1", true},         {"12", "0.0.1", true},      {"123", "122.9.9", false},
        {"123", "123.0.0", true},     {"1.2.3.4", "1.2.3", true}, {"1.2.4.0", "1.2.3", false},
        {"v1.2.0", "0.0.1", true},    {"1.2.0-beta", "0.0.1", true},  // not whole numbers: released
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VelUtil::IsUnlockTargetAppVer(c.target, c.app), c.released) << c.target << " vs " << c.app;
    }
}

TEST(VelUtil, ParseVerLeavesMissingPartsAlone) {
    int major = 7, minor = 8, patch = 9;
    EXPECT_TRUE(VelUtil::ParseVer("3.4", major, minor, patch));
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 4);
    EXPECT_EQ(patch, 9);
    EXPECT_FALSE(VelUtil::ParseVer("3.x.1", major, minor, patch));
}

TEST(VelUtil, TimeStampQueryJoinsAnExistingQueryWithAnAmpersand) {
    EXPECT_EQ(VelUtil::GetTimeStampUrl("https://cdn/a.zip", 1700000000), "https://cdn/a.zip?t=1700000000");
    EXPECT_EQ(VelUtil::GetTimeStampUrl("https://cdn/a.zip?x=1", 5), "https://cdn/a.zip?x=1&t=5");
}

}  // namespace
}  // namespace quill
