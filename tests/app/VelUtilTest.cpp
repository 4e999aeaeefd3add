/*
 * Checks the VelUtil helpers: the version gate that decides whether content is released to an app,
 * and the small ones for colours, addresses and callbacks. The gate is tested on plain texts, in
 * the parsing of a version into three numbers, and on a whole record. Where a version cannot be
 * read, the gate counts as open, so bad data shows content instead of hiding it.
 */
#include "common/VelUtil.h"

#include <gtest/gtest.h>

#include "master/entities/CommonUnlockEntity.h"

namespace quill {
namespace {

TEST(VelUtil, ReleaseTestComparesVersionsNumerically) {
    struct Case {
        const char* target;
        const char* app;
        bool released;
    };
    const Case cases[] = {
        {"1.2.0", "1.2", true},        // the app's missing patch is 0
        {"1.2.1", "1.2", false},
        {"1.10.0", "1.9.9", false},    // numbers, not text
        {"1.9.9", "1.10.0", true},
        {"2.0.0", "10.0.0", true},
        {"2.0.0", "1.99.99", false},
        {"1.2.3", "1.2.3", true},
        {"1.2.3.4", "1.2.3", true},    // parts after the third are ignored
        {"1.2.3.x", "1.2.3", true},
        {"123", "122.9.9", false},     // 123 is version 123.0.0
        {"123", "123", true},
        {"", "0.0.1", true},           // no gate
        {"null", "0.0.1", true},
        {"7", "0.0.1", true},          // one or two digits never match the version pattern
        {"12", "0.0.1", true},
        {"v", "0.0.1", true},
        {"1\n2", "0.0.1", true},       // the pattern does not reach across a line break
        {" 2.0.0 ", "1.0.0", false},   // blanks around a part are allowed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VelUtil::IsUnlockTargetAppVer(c.target, c.app), c.released) << c.target << " vs " << c.app;
    }
}

TEST(VelUtil, VersionThatIsNotAllWholeNumbersIsReleased) {
    const char* malformed[] = {"1.2a", "v1.2.0", "1..2", "1.2.x", "99999999999.0.0", "1.2-beta"};
    // The app stays at 0.0.1, so a gate that was really compared would be closed. 99999999999 is
    // too large for the 32-bit parts that ParseVer fills.
    for (const char* target : malformed) {
        EXPECT_TRUE(VelUtil::IsUnlockTargetAppVer(target, "0.0.1")) << target;
    }
    // The same when the app's own version is malformed.
    EXPECT_TRUE(VelUtil::IsUnlockTargetAppVer("9.0.0", "1.0.0-dev"));
    EXPECT_TRUE(VelUtil::IsUnlockTargetAppVer("9.0.0", ""));
}

TEST(VelUtil, ParseVerLeavesMissingPartsAndIgnoresExtraOnes) {
    // Starting at -1 tells a part that was left alone from one read as 0. The text 4.5 sets only
    // major and minor, so a caller must preset the patch itself.
    int32_t major = -1, minor = -1, patch = -1;
    EXPECT_TRUE(VelUtil::ParseVer("4.5", major, minor, patch));
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 5);
    EXPECT_EQ(patch, -1);
    EXPECT_TRUE(VelUtil::ParseVer("1.2.3.bad", major, minor, patch));
    EXPECT_EQ(patch, 3);
    EXPECT_FALSE(VelUtil::ParseVer("1.x.3", major, minor, patch));
}

TEST(VelUtil, RecordReleaseUsesTheAndroidVersionAgainstTheApp) {
    CommonUnlockEntity entity;
    // Far above the app's version, so the first check would fail if this field were the one
    // compared.
    entity.VersionIOS = "999.0.0";
    entity.VersionAndroid = "0.0.1";
    EXPECT_TRUE(VelUtil::IsUnlock(entity));
    entity.VersionAndroid = "999.0.0";
    EXPECT_FALSE(VelUtil::IsUnlock(entity));
    for (const char* noGate : {"", "null", "12"}) {
        entity.VersionAndroid = noGate;
        EXPECT_TRUE(VelUtil::IsUnlock(entity)) << noGate;
    }
}

TEST(VelUtil, BadColourCodeGivesTheAllZeroColour) {
    // The last two digits are the alpha: hexadecimal 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(VelUtil::GetColorFromCode("#FF000080"), (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(VelUtil::GetColorFromCode("key :player_name_color_code is none!"), Color{});
    EXPECT_EQ(VelUtil::GetColorFromCode(""), Color{});
}

TEST(VelUtil, TimeStampQueryJoinsWithQuestionMarkOrAmpersand) {
    EXPECT_EQ(VelUtil::GetTimeStampUrl("https://cdn.example/master/prd/version_2.json.encrypted.zip", 1700000000),
              "https://cdn.example/master/prd/version_2.json.encrypted.zip?t=1700000000");
    // This address already has a query, so the time is joined to it with an ampersand.
    EXPECT_EQ(VelUtil::GetTimeStampUrl("https://cdn.example/a?x=1", 42), "https://cdn.example/a?x=1&t=42");
}

TEST(VelUtil, SafeCallSkipsAnAbsentCallback) {
    int got = 0;
    VelUtil::SafeCall<int>([&](int v) { got = v; }, 5);
    EXPECT_EQ(got, 5);
    // An empty callback is skipped, so got keeps its 5.
    VelUtil::SafeCall<int>({}, 9);
    EXPECT_EQ(got, 5);
}

}  // namespace
}  // namespace quill
