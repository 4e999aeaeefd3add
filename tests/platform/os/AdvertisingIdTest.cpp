/*
 * Checks that AdvertisingId makes a lower-case UUID once, stores it through Prefs and returns the
 * stored one from then on, replacing it only when it is malformed.
 */
#include "platform/os/AdvertisingId.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/os/Prefs.h"

namespace quill {
namespace {

TEST(AdvertisingId, IsMadeOnceAndKeptAcrossStarts) {
    test::TempFolder temp;
    std::string first;
    {
        Prefs prefs(temp / "prefs.json");
        first = AdvertisingId(prefs);
        EXPECT_TRUE(IsUuidText(first)) << first;
        // The third group starts after 8 digits, a hyphen, 4 digits and a hyphen, so its first
        // digit is at index 14.
        EXPECT_EQ(first[14], '4');  // version 4
        EXPECT_EQ(AdvertisingId(prefs), first);
    }
    // The first Prefs is gone by now, so the id can only come from the file.
    Prefs reopened(temp / "prefs.json");
    EXPECT_EQ(AdvertisingId(reopened), first);
}

TEST(AdvertisingId, DiffersBetweenInstallsEvenWithTheSameEngineSeed) {
    test::TempFolder a, b;
    Prefs prefsA(a / "prefs.json"), prefsB(b / "prefs.json");
    Random::Seed(1);
    const std::string idA = AdvertisingId(prefsA);
    // With the seed set back, an id drawn from Random would repeat idA; the id has to come from
    // another source.
    Random::Seed(1);
    EXPECT_NE(AdvertisingId(prefsB), idA);
}

TEST(AdvertisingId, MalformedStoredIdIsReplaced) {
    test::TempFolder temp;
    Prefs prefs(temp / "prefs.json");
    prefs.SetString("advertising_id", "not-an-id");
    const std::string id = AdvertisingId(prefs);
    EXPECT_TRUE(IsUuidText(id));
    // The replacement is written back, or each call would make a new id.
    EXPECT_EQ(prefs.GetString("advertising_id"), id);
}

TEST(AdvertisingId, UuidTextForm) {
    EXPECT_TRUE(IsUuidText("123e4567-e89b-42d3-a456-426614174000"));
    // Same digits as above: upper case is refused here, and the form without hyphens below.
    EXPECT_FALSE(IsUuidText("123E4567-E89B-42D3-A456-426614174000"));
    EXPECT_FALSE(IsUuidText("123e4567e89b42d3a456426614174000"));
    EXPECT_FALSE(IsUuidText(""));
}

}  // namespace
}  // namespace quill
