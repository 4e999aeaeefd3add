#include "master/MasterScramble.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(MasterScramble, ChangesTheLowByteOfEveryUtf16CodeUnit) {
    // '{' is 0x7B; 0x7B ^ 0x5A = 0x21 '!'. U+00E9 ^ 0x5A = U+00B3. U+3042 ^ 0x5A = U+3018.
    EXPECT_EQ(XorUtf16CodeUnits("{", 0x5A), "!");
    EXPECT_EQ(XorUtf16CodeUnits("\xC3\xA9", 0x5A), "\xC2\xB3");
    EXPECT_EQ(XorUtf16CodeUnits("\xE3\x81\x82", 0x5A), "\xE3\x80\x98");
    // 'A' ^ 0xC1 = U+0080, which needs two bytes in UTF-8.
    EXPECT_EQ(XorUtf16CodeUnits("A", 0xC1), "\xC2\x80");
    // U+1F600 is the pair D83D DE00; each unit is changed: D867 DE5A = U+29E5A.
    EXPECT_EQ(XorUtf16CodeUnits("\xF0\x9F\x98\x80", 0x5A), "\xF0\xA9\xB9\x9A");
}

TEST(MasterScramble, IsItsOwnInverseForEveryKey) {
    const std::string text = "{\"gameMaster\":{\"word\":[\"caf\xC3\xA9\",\"\xE3\x81\x82\xF0\x9F\x98\x80\"]}}\t\n";
    for (int key = 0; key < 256; ++key) {
        const auto scrambled = XorUtf16CodeUnits(text, static_cast<uint8_t>(key));
        ASSERT_TRUE(scrambled.has_value()) << key;
        if (key != 0) {
            EXPECT_NE(*scrambled, text) << key;
        }
        EXPECT_EQ(XorUtf16CodeUnits(*scrambled, static_cast<uint8_t>(key)), text) << key;
    }
}

TEST(MasterScramble, RefusesTextThatIsNotUtf8) {
    for (const char* bad : {"\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xE3\x81"}) {
        EXPECT_FALSE(XorUtf16CodeUnits(bad, 0x5A).has_value()) << testing::PrintToString(bad);
    }
}

}  // namespace
}  // namespace quill
