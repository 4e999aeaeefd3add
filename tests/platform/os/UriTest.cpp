/*
 * Checks the rules for addresses handed to the desktop: which ones may be opened, how text is
 * escaped for use in them, and what counts as a mail address. The parts build on each other, as
 * MailtoUrl puts escaped text into an address that IsOpenableUrl must then accept.
 */
#include "platform/os/Uri.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(Uri, OnlyHttpHttpsAndMailtoAddressesInUriCharactersAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=quill&hl=en", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a%20b", true},
        {"mailto:support@example.com?subject=Hi&body=a%0Ab", true},
        {"https://example.com/a;b?c=$(x)", true},   // shell characters are plain URI characters here
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@host", false},
        {"mailto:", false},
        {"https://example.com/a b", false},          // blank
        {"https://example.com/\"x\"", false},
        {"https://example.com/\nx", false},
        {"https://example.com/`id`", false},
        {"https://example.com/%zz", false},          // broken escape
        {"https://example.com/%4", false},
        {"https://example.com/\xc3\xa9", false},     // raw non-ASCII
        {"", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsOpenableUrl(c.url, &why), c.openable) << c.url;
        // A reason is given exactly when the address is refused.
        EXPECT_EQ(why.empty(), c.openable) << c.url << ": " << why;
    }
}

TEST(Uri, EscapeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(EscapeDataString("AZaz09-._~"), "AZaz09-._~");
    // A blank becomes %20 and not "+", and a real plus becomes %2B, so neither can be taken for
    // the other.
    EXPECT_EQ(EscapeDataString("a b&c=d?e/f+g"), "a%20b%26c%3Dd%3Fe%2Ff%2Bg");
    EXPECT_EQ(EscapeDataString("line\nnext"), "line%0Anext");
    // Escaping goes byte by byte, so one letter of two bytes gives two escapes.
    EXPECT_EQ(EscapeDataString("\xc3\xa9"), "%C3%A9");  // UTF-8 bytes
    EXPECT_EQ(EscapeDataString(""), "");
}

TEST(Uri, MailtoEscapesSubjectAndBodySoTheyCannotAddFields) {
    // Left as it is, the "&bcc=y" in the body would start a field of its own and add a recipient.
    // Escaped to "%26bcc%3Dy" it stays part of the text.
    const std::string url = MailtoUrl("cs@example.com", "Help & more", "Hi!\ncc=x@evil.example&bcc=y");
    EXPECT_EQ(url, "mailto:cs@example.com?subject=Help%20%26%20more&body=Hi%21%0Acc%3Dx%40evil.example%26bcc%3Dy");
    EXPECT_TRUE(IsOpenableUrl(url));
}

TEST(Uri, MailAddressIsPlainLocalAtDomain) {
    EXPECT_TRUE(IsMailAddress("support@example.com"));
    EXPECT_TRUE(IsMailAddress("first.last+tag@mail-1.example.co.jp"));
    // "?" and "%" are refused because the address goes into a mailto address, where "?" would
    // begin the fields. A dot at either end of the domain is refused too.
    const char* bad[] = {"", "@example.com", "support@", "support", "a@b@c", "a?cc=x@example.com",
                         "a@example.com?bcc=x", "a b@example.com", "a@.example.com", "a@example.com.",
                         "a%20@example.com", "key :cs_mail_adress is none!"};
    for (const char* address : bad) EXPECT_FALSE(IsMailAddress(address)) << address;
}

}  // namespace
}  // namespace quill
