// The game's clock and the server-time sync: the clock follows the device's local wall-clock
// time, a sync shifts it to the server's time in UTC+9, and a reply that cannot be used is a
// failed request that changes nothing.

#include "common/VelTimeUtil.h"
#include "master/ServerTimeSync.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "master/ServerTimeReply.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "storage/StorageTestSupport.h"

namespace quill {
namespace {

using std::chrono::seconds;

// The server-time key and IV that test::WriteKeyMaterial writes.
const std::string kKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// 32 digits make 16 bytes, the length of one AES block.
const std::string kIvHex = "f0e0d0c0b0a090807060504030201000";

// Takes well-formed hex no longer than the key, 64 digits. HexTextToBytes fills a shorter text up
// with zeros, so the copy covers the whole array.
AesKey Key(const std::string& hex) {
    AesKey key{};
    const auto bytes = HexTextToBytes(hex, key.size());
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

AesIv Iv(const std::string& hex) {
    AesIv iv{};
    const auto bytes = HexTextToBytes(hex, iv.size());
    std::copy(bytes->begin(), bytes->end(), iv.begin());
    return iv;
}

// "st" as the server sends it: the text encrypted with the key and IV, in Base64.
std::string Encrypted(const std::string& plain, const std::string& keyHex = kKeyHex) {
    // Another keyHex gives a reply that the stored key cannot turn back into a time; the IV stays
    // the same, so only the key differs.
    return Base64Encode(Aes256CbcEncrypt(Key(keyHex), Iv(kIvHex), std::vector<uint8_t>(plain.begin(), plain.end())));
}

// mn goes in as raw JSON, so a caller can pass true, 1, null or a quoted text. st is put in quotes
// here, so a case with a st that is not a text has to write its body by hand.
std::string Reply(const std::string& st, const std::string& mn = "false") {
    return "{\"st\": \"" + st + "\", \"mn\": " + mn + "}";
}

VelDateTime At(double unixSeconds) { return VelTimeUtil::GetDateTime(unixSeconds); }

// The device clock, the time difference, the request and the maintenance handler are static state
// that would outlast a test, so the fixture puts them back around each one.
class VelTimeUtilTest : public test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        VelTimeUtil::SetDiffTimeFromServer(0);
    }
    void TearDown() override {
        // Tests install lambdas that capture their own locals by reference. They must be gone
        // before anything else can call them.
        VelTimeUtil::SetDeviceClock({});
        ServerTimeSync::SetServerTimeRequest("", {});
        ServerTimeSync::SetMaintenanceHandler({});
        VelTimeUtil::SetDiffTimeFromServer(0);
        StorageTest::TearDown();
    }
};

// Stored instants are UTC: the clock does not jump when the device changes its zone, while the
// local wall clock (for rules of the local day) follows the zone.
TEST_F(VelTimeUtilTest, WithoutASyncTheClockIsUtcWhateverTheZoneAndLocalTimeFollowsIt) {
    const char* saved = getenv("TZ");
    // Copied into a string because the pointer from getenv may not survive the setenv calls below.
    // An empty optional keeps an unset variable apart from one that is set but empty.
    const std::optional<std::string> oldTz = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* tz;
        int64_t offset;  // local minus UTC, seconds
    };
    for (const Case& c : {Case{"UTC", 0}, Case{"Asia/Tokyo", 32400}, Case{"America/Sao_Paulo", -10800}}) {
        setenv("TZ", c.tz, 1);
        // Makes the C library read TZ again; setting the variable alone need not change the zone
        // in use.
        tzset();
        // Read first, so the later readings can be equal or a second ahead but not behind. For
        // Asia/Tokyo, local minus utc must therefore be 32400 or 32401.
        const int64_t utc = static_cast<int64_t>(::time(nullptr));
        const int64_t now = VelTimeUtil::GetNow();
        const int64_t local = VelTimeUtil::GetUnixTime(VelTimeUtil::LocalNow());
        // The readings may straddle a second.
        EXPECT_GE(now - utc, 0) << c.tz;
        EXPECT_LE(now - utc, 1) << c.tz;
        EXPECT_GE(local - utc, c.offset) << c.tz;
        EXPECT_LE(local - utc, c.offset + 1) << c.tz;
    }
    if (oldTz) setenv("TZ", oldTz->c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(VelTimeUtilTest, DateTimesCountWholeSecondsTowardZero) {
    EXPECT_EQ(VelTimeUtil::GetUnixTime(VelTimeUtil::GetDateTime(int64_t{1700000000})), 1700000000);
    EXPECT_EQ(VelTimeUtil::GetUnixTime(At(12.9)), 12);
    // The fraction is cut off, so -1.5 becomes -1; rounding down would give -2.
    EXPECT_EQ(VelTimeUtil::GetUnixTime(At(-1.5)), -1);
    EXPECT_EQ(VelTimeUtil::GetUnixTime(VelTimeUtil::UnixEpoch), 0);
}

TEST_F(VelTimeUtilTest, ASyncShowsTheServerTimeInUtcPlusNine) {
    // The server is half a second ahead of the device, yet the difference is exactly 32400, the
    // nine hours of UTC+9. The clock then shows 1700000000 + 32400 = 1700032400.
    VelTimeUtil::SetDeviceClock([] { return At(1700000000.2); });  // right, and set to UTC
    std::optional<bool> maintenance;
    ASSERT_TRUE(ServerTimeSync::ParseServerTimeData(Reply(Encrypted("1700000000.7")),
                                                 [&](bool flag) { maintenance = flag; }));
    EXPECT_EQ(VelTimeUtil::GetNow(), 1700032400);
    EXPECT_EQ(VelTimeUtil::DiffTimeFromServer(), 32400);
    EXPECT_EQ(maintenance, false);

    // A device clock that is an hour slow is corrected by the same sync.
    VelTimeUtil::SetDeviceClock([] { return At(1700000000.2 - 3600); });
    ASSERT_TRUE(ServerTimeSync::ParseServerTimeData(Reply(Encrypted("1700000000.7")), nullptr));
    EXPECT_EQ(VelTimeUtil::GetNow(), 1700032400);
}

TEST_F(VelTimeUtilTest, TheMaintenanceFlagReachesTheGameAndTheCaller) {
    VelTimeUtil::SetDeviceClock([] { return At(1700000000.0); });
    struct Case {
        std::string mn;
        bool flag;
    };
    for (const Case& c : {Case{"true", true}, Case{"1", true}, Case{"0", false}, Case{"\"True\"", true},
                          Case{"null", false}}) {
        // Declared inside the loop and empty at first, so a callback that is not called fails its
        // case instead of passing on the value of the case before.
        std::optional<bool> handled, passed;
        ServerTimeSync::SetMaintenanceHandler([&](bool flag) { handled = flag; });
        ASSERT_TRUE(ServerTimeSync::ParseServerTimeData(Reply(Encrypted("1700000000"), c.mn),
                                                     [&](bool flag) { passed = flag; }))
            << c.mn;
        EXPECT_EQ(handled, c.flag) << c.mn;
        EXPECT_EQ(passed, c.flag) << c.mn;
    }
}

TEST_F(VelTimeUtilTest, AReplyThatCannotBeUsedFailsLikeARequestAndChangesNothing) {
    VelTimeUtil::SetDeviceClock([] { return At(1700000000.0); });
    // Not zero, so that a failed sync which resets the difference would be noticed too.
    VelTimeUtil::SetDiffTimeFromServer(77);
    // Differs from the good key in its first byte only, ff instead of 00.
    const std::string otherKey = "ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    struct Case {
        const char* name;
        std::string body;
    };
    // The rows break one stage after another: the JSON, the st field, Base64, the block length,
    // the decryption, the number and its range, and last the flag. The final row carries a usable
    // time, so it shows that the difference is not stored before mn has been accepted.
    const Case cases[] = {
        {"not JSON", "<html>502</html>"},
        {"not an object", "[1, 2]"},
        {"no st", "{\"mn\": false}"},
        {"st not a text", "{\"st\": 1700000000, \"mn\": false}"},
        {"st not Base64", Reply("@@@not base64@@@")},
        {"st not whole blocks", Reply(Base64Encode({1, 2, 3}))},
        {"other key", Reply(Encrypted("1700000000", otherKey))},
        {"not a number", Reply(Encrypted("soon"))},
        {"not finite", Reply(Encrypted("inf"))},
        {"before 1970", Reply(Encrypted("-5"))},
        {"beyond any date", Reply(Encrypted("1e300"))},
        {"mn not a flag", Reply(Encrypted("1700000000"), "\"maybe\"")},
    };
    for (const Case& c : cases) {
        bool called = false;
        // Watches the game-wide handler apart from the caller's callback; a refused reply must
        // reach neither.
        bool handled = false;
        ServerTimeSync::SetMaintenanceHandler([&](bool) { handled = true; });
        EXPECT_FALSE(ServerTimeSync::ParseServerTimeData(c.body, [&](bool) { called = true; })) << c.name;
        EXPECT_FALSE(called) << c.name;
        EXPECT_FALSE(handled) << c.name;
        EXPECT_EQ(VelTimeUtil::DiffTimeFromServer(), 77) << c.name;
    }
}

TEST_F(VelTimeUtilTest, BadKeyMaterialFailsTheSync) {
    VelTimeUtil::SetDiffTimeFromServer(5);
    // This reply is accepted with the fixture's key material, so each failure below comes from the
    // key file alone.
    const std::string good = Reply(Encrypted("1700000000"));
    // The second key has 66 digits, 33 bytes against the 32 that AES-256 takes.
    const std::string files[] = {
        "{\"DBKey\": \"k\", \"ServerTimeIV\": \"" + kIvHex + "\"}",                       // no key
        "{\"DBKey\": \"k\", \"ServerTimeKey\": \"" + kKeyHex + "00\", \"ServerTimeIV\": \"" + kIvHex + "\"}",  // too long
        "{\"DBKey\": \"k\", \"ServerTimeKey\": \"" + kKeyHex + "\", \"ServerTimeIV\": \"xyz0\"}",  // not hex
    };
    for (const std::string& file : files) {
        // Takes the place of the good key file in the data folder.
        test::WriteFile(folder_ / "Data.bytes", file);
        EXPECT_FALSE(ServerTimeSync::ParseServerTimeData(good, nullptr)) << file;
        EXPECT_EQ(VelTimeUtil::DiffTimeFromServer(), 5);
    }
}

TEST_F(VelTimeUtilTest, TheRequestCallsBackOnceForSuccessOrFailure) {
    VelTimeUtil::SetDeviceClock([] { return At(1700000000.0); });
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool succeeds;
    };
    // The server error carries a perfectly good body, so the status alone must make it fail. The
    // garbled reply is the reverse: status 200 with a body that cannot be used.
    const Case cases[] = {
        {"good reply", 200, Reply(Encrypted("1700000000"), "true"), true},
        {"server error", 500, Reply(Encrypted("1700000000")), false},
        {"no reply", 0, "", false},
        {"garbled reply", 200, "{}", false},
    };
    for (const Case& c : cases) {
        std::string asked;
        ServerTimeSync::SetServerTimeRequest("http://127.0.0.1:1/api/fst",
                                          [&](const std::string& url, double, HttpGetDone done) {
                                              asked = url;
                                              done(c.status, c.body);
                                          });
        int successes = 0, failures = 0;
        std::optional<bool> maintenance;
        ServerTimeSync::GetServerTimeAsync(
            [&](bool flag) {
                ++successes;
                maintenance = flag;
            },
            [&] { ++failures; });
        EXPECT_EQ(asked, "http://127.0.0.1:1/api/fst") << c.name;
        // Checking both counters in each case catches a second call as well as a call to the wrong
        // callback.
        EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.name;
        EXPECT_EQ(failures, c.succeeds ? 0 : 1) << c.name;
        if (c.succeeds) {
            EXPECT_EQ(maintenance, true);
        }
    }
    // Either callback may be absent.
    for (const int status : {200, 500}) {
        // Status 200 leads to the missing success callback and 500 to the missing failure
        // callback; the check is that neither is called while empty.
        ServerTimeSync::SetServerTimeRequest("http://127.0.0.1:1/api/fst",
                                          [status](const std::string&, double, HttpGetDone done) {
                                              done(status, Reply(Encrypted("1700000000")));
                                          });
        ServerTimeSync::GetServerTimeAsync(nullptr, nullptr);
    }

    // Without a configured address the request fails at once.
    ServerTimeSync::SetServerTimeRequest("", {});
    int failures = 0;
    ServerTimeSync::GetServerTimeAsync(nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
}

TEST(ServerTimeReply, HexTextsBecomeBytesWithTheRestZero) {
    // Four digits give the two bytes 0a and ff, and zeros fill the rest of the four bytes asked
    // for. Both letter cases are read.
    EXPECT_EQ(HexTextToBytes("0aFf", 4), (std::vector<uint8_t>{0x0a, 0xff, 0, 0}));
    EXPECT_EQ(HexTextToBytes("", 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(HexTextToBytes("000102", 2), std::nullopt);  // longer than the bytes
    EXPECT_EQ(HexTextToBytes("abc", 2), std::nullopt);     // odd number of digits
    EXPECT_EQ(HexTextToBytes("0g", 2), std::nullopt);      // not hexadecimal
}

}  // namespace
}  // namespace quill
