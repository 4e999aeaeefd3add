/*
 * Checks TryParseHtmlColor from both sides: a table of hex codes and colour names with the colour
 * each must give, and a list of strings that must give no colour. Each string is streamed into its
 * own assertions, so a failure names the case that broke.
 */
#include "platform/core/HtmlColor.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(HtmlColor, ReadsHexCodesOfEveryLengthAndColourNames) {
    struct Case {
        const char* code;
        Color color;
    };
    // One-digit channels divide by 15 and two-digit ones by 255, so #0F08 has alpha 8/15 but
    // #00FF0080 has 128/255. Without alpha digits the colour is opaque.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#ff8000", {1, 128.0f / 255, 0, 1}},
        {"#00FF0080", {0, 1, 0, 128.0f / 255}},
        {"#F00", {1, 0, 0, 1}},
        {"#0F08", {0, 1, 0, 8.0f / 15}},
        {"#000000", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"White", {1, 1, 1, 1}},
        {"GREEN", {0, 128.0f / 255, 0, 1}},  // the CSS green, not the X11 one
        {"grey", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
        {"rebeccapurple", {0x66 / 255.0f, 0x33 / 255.0f, 0x99 / 255.0f, 1}},
        {"aliceblue", {0xf0 / 255.0f, 0xf8 / 255.0f, 1, 1}},
        {"yellowgreen", {0x9a / 255.0f, 0xcd / 255.0f, 0x32 / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        const auto color = TryParseHtmlColor(c.code);
        // ASSERT rather than EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(color) << c.code;
        EXPECT_FLOAT_EQ(color->r, c.color.r) << c.code;
        EXPECT_FLOAT_EQ(color->g, c.color.g) << c.code;
        EXPECT_FLOAT_EQ(color->b, c.color.b) << c.code;
        EXPECT_FLOAT_EQ(color->a, c.color.a) << c.code;
    }
}

TEST(HtmlColor, RefusesWhatIsNotACode) {
    // Wrong digit counts (2, 5, 7, 10), a non-hex digit, a missing # and stray spaces at either
    // end are all refused; nothing is trimmed or cut short to make it fit.
    const char* bad[] = {"", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000", "#FF0000 ", " red",
                         "reddish", "key :abc is none!", "#FF00000000"};
    for (const char* code : bad) EXPECT_FALSE(TryParseHtmlColor(code)) << code;
}

}  // namespace
}  // namespace quill
