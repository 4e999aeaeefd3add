/*
 * Checks that UrlOpener starts the handler program with one address as its only argument, refuses
 * bad addresses before starting anything, and reports a handler that cannot start or fails.
 * RecordingOpener puts a small shell script in the handler's place; the script writes down its
 * arguments, and the tests compare that record with the address they passed.
 */
#include "platform/os/UrlOpener.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"
#include "platform/os/AtomicFile.h"

namespace quill {
namespace {

// A stand-in for xdg-open that writes each argument it gets on its own line.
class RecordingOpener : public ::testing::Test {
protected:
    void SetUp() override {
        script = temp / "fake-xdg-open";
        record = temp / "args.txt";
        // The count comes first and then one argument per line, so a record that starts with "1"
        // shows that the address was not split.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << "'\n";
        // Without the execute right the script could not be started.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::string Recorded() const { return ReadWholeFile(record).value_or("(not run)"); }

    test::TempFolder temp;
    std::filesystem::path script;
    std::filesystem::path record;
};

TEST_F(RecordingOpener, PassesTheAddressAsOneUninterpretedArgument) {
    const UrlOpener opener(script.string(), true);
    // ";", "$(", "&" and the quotes all mean something to a shell. The record matches the address
    // to the letter only if no shell has read it on the way.
    const std::string url = "https://example.com/a;b?c=$(touch%20x)&d='e'";
    const OpenResult result = opener.OpenUrl(url);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "x"));
}

TEST_F(RecordingOpener, RefusedAddressesNeverReachTheHandler) {
    const UrlOpener opener(script.string(), true);
    for (const char* url : {"file:///etc/passwd", "--version", "https://a.example/ b", "sh -c id"}) {
        const OpenResult result = opener.OpenUrl(url);
        EXPECT_FALSE(result.ok()) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
    // Any run of the script would have made this file, so its absence shows that none of the four
    // addresses got through.
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(RecordingOpener, ComposesAMailtoAddress) {
    const UrlOpener opener(script.string(), true);
    ASSERT_TRUE(opener.ComposeMail("cs@example.com", "Data request", "id: 1234\nthanks").ok());
    EXPECT_EQ(Recorded(), "1\nmailto:cs@example.com?subject=Data%20request&body=id%3A%201234%0Athanks\n");
    // The recipient is checked and not escaped: a "?" in it would open the field list and let in a
    // bcc.
    const OpenResult bad = opener.ComposeMail("cs@example.com?bcc=x@evil.example", "s", "b");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("not a mail address"), std::string::npos);
}

TEST(UrlOpener, MissingOrFailingHandlerIsReported) {
    // A program that cannot be found and one that ran and failed give different errors, so the
    // cause can be told from the text.
    const OpenResult missing = UrlOpener("quill-no-such-opener-program", true).OpenUrl("https://example.com");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("cannot start quill-no-such-opener-program"), std::string::npos) << missing.error;
    // The standard "false" program does nothing but exit with status 1.
    const OpenResult failing = UrlOpener("false", true).OpenUrl("https://example.com");
    EXPECT_FALSE(failing.ok());
    EXPECT_EQ(failing.error, "false exited with status 1");
}

}  // namespace
}  // namespace quill
