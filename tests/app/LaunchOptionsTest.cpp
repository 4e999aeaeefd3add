/*
 * Feeds ParseLaunchOptions argument lists that carry no program name, and reads back either the
 * parsed options or the error text. One test sets many options at once, another pairs bad command
 * lines with their exact messages, and the remaining two look at defaults, scripted input and
 * creative mode with recording. No state is shared between the tests, so they can run in any
 * order.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    // Everything in this call has to be allowed together, so an option that excludes one of these
    // needs a call apart, as recording has below. "-" must pass as the value of --report although
    // it starts like an option.
    const auto parse = ParseLaunchOptions({"--headless", "--autoplay", "--rounds", "3", "--seed",
                                           "42", "--stage", "12", "--side", "chase", "--scene", "Skin", "--data-dir", "/tmp/q", "--cdn-dir", "out/cdn",
                                           "--env", "testA", "--report", "-", "--screenshot",
                                           "a.png", "--at", "2.5", "--size", "640x1136", "--debug-menu",
                                           "--debug", "coins=250;stage=12"});
    // An ASSERT, because the value is dereferenced next; a failed parse ends the test here and
    // prints the parser's own message.
    ASSERT_TRUE(parse.ok()) << parse.error;
    const LaunchOptions& o = *parse.value;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.rounds, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.stage, 12);
    EXPECT_EQ(o.side, LaunchSide::Chase);
    EXPECT_EQ(o.scene, "Skin");
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.cdnDir, "out/cdn");
    EXPECT_EQ(o.env, "testA");
    EXPECT_EQ(o.report, "-");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 2.5);
    // Width and height come from the single argument "640x1136", split at the x.
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 1136);
    EXPECT_TRUE(o.debugMenu);
    // The debug text is handed on whole, semicolon included; the parser does not split it into
    // settings.
    EXPECT_EQ(o.debug, "coins=250;stage=12");

    // Recording excludes --screenshot, which the first call uses, so it is parsed separately. A
    // video and a frame folder may be asked for in the same run.
    const auto record = ParseLaunchOptions({"--record-video", "out.mp4", "--record-frames", "frames", "--record-seconds", "4.5"});
    ASSERT_TRUE(record.ok()) << record.error;
    EXPECT_EQ(record.value->recordVideo, "out.mp4");
    EXPECT_EQ(record.value->recordFrames, "frames");
    EXPECT_DOUBLE_EQ(record.value->recordSeconds, 4.5);
}

TEST(LaunchOptions, RejectsBadInputWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Numbers must be read to their end, so "3x" is not taken as 3, and 99999999999, beyond a
    // 32-bit int's 2147483647, is refused rather than wrapped. Names are case-sensitive: "Chase"
    // fails where "chase" passes above. Options that are fine alone can still fail as a pair, and
    // then the message names both.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--rounds"}, "option '--rounds' needs a value"},
        {{"--rounds", "0"}, "bad value '0' for option '--rounds'"},
        {{"--rounds", "3x"}, "bad value '3x' for option '--rounds'"},
        {{"--seed", "-1"}, "bad value '-1' for option '--seed'"},
        {{"--size", "640"}, "bad value '640' for option '--size'"},
        {{"--size", "0x10"}, "bad value '0x10' for option '--size'"},
        {{"--at", "soon"}, "bad value 'soon' for option '--at'"},
        {{"--cdn-url", "ftp://x"}, "bad value 'ftp://x' for option '--cdn-url'"},
        {{"--cdn-url", "http://a", "--cdn-dir", "d"}, "--cdn-url and --cdn-dir cannot be used together"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS greater than 0"},
        {{"--record-seconds", "0"}, "bad value '0' for option '--record-seconds'"},
        {{"--record-video", ""}, "bad value '' for option '--record-video'"},
        {{"--screenshot", "a.png", "--at", "1", "--record-frames", "f"},
         "--screenshot and --record-video / --record-frames cannot be used together"},
        {{"--stage", "0"}, "bad value '0' for option '--stage'"},
        {{"--stage", "-3"}, "bad value '-3' for option '--stage'"},
        {{"--stage", "two"}, "bad value 'two' for option '--stage'"},
        {{"--stage", "99999999999"}, "bad value '99999999999' for option '--stage'"},
        {{"--side", "Chase"}, "bad value 'Chase' for option '--side'"},
        {{"--side", "both"}, "bad value 'both' for option '--side'"},
        {{"--scene", "Loading"}, "bad value 'Loading' for option '--scene'"},
        {{"--input", ""}, "bad value '' for option '--input'"},
        {{"--input", "a.txt", "--autoplay"},
         "--input and --autoplay cannot be used together (the script or the bot steers)"},
        {{"--creative", "--scene", "Skin"}, "--scene and --creative cannot be used together (the boot opens \"Creative\")"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, so its wording and quotes are part of what the parser
        // promises. EXPECT lets the later cases run after a mismatch.
        EXPECT_EQ(ParseLaunchOptions(c.args).error, c.error);
    }
}

TEST(LaunchOptions, PlaysThePlayersOwnStageEscapingByTheBotUnlessAsked) {
    const auto plain = ParseLaunchOptions({"--headless"});
    ASSERT_TRUE(plain.ok()) << plain.error;
    // Since "--stage 0" is refused on the command line, a 0 here can only mean that no stage was
    // asked for.
    EXPECT_EQ(plain.value->stage, 0);
    EXPECT_EQ(plain.value->side, LaunchSide::Escape);
    EXPECT_TRUE(plain.value->input.empty());

    // Naming the default side gives the same result as leaving it out, and --input is accepted
    // when --autoplay is absent.
    const auto scripted = ParseLaunchOptions({"--headless", "--side", "escape", "--input", "run.txt"});
    ASSERT_TRUE(scripted.ok()) << scripted.error;
    EXPECT_EQ(scripted.value->side, LaunchSide::Escape);
    EXPECT_EQ(scripted.value->input, "run.txt");
}

TEST(LaunchOptions, CreativeModeRecordsWhenAsked) {
    const auto plain = ParseLaunchOptions({"--creative"});
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_TRUE(plain.value->creative);
    // Creative mode alone does not count as recording; Recording() turns true below once a video
    // is asked for.
    EXPECT_FALSE(plain.value->Recording());

    const auto recorded = ParseLaunchOptions({"--creative", "--record-video", "out.mp4", "--record-seconds", "2.5"});
    ASSERT_TRUE(recorded.ok()) << recorded.error;
    EXPECT_TRUE(recorded.value->Recording());
    EXPECT_EQ(recorded.value->recordVideo, "out.mp4");
    EXPECT_DOUBLE_EQ(recorded.value->recordSeconds, 2.5);
}

}  // namespace
}  // namespace quill
