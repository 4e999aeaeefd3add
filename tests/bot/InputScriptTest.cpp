/*
 * Pins down the text format that steers the bot, from raw text to the step that applies at a given
 * moment. ParseInputScript turns text into timed steps, LoadInputScript does the same for a file,
 * and At picks a step by time. Both readers return either a script or an error text that starts
 * with the file's name, so the tests check the script before they use its steps.
 */
#include "bot/InputScript.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "storage/StorageTestSupport.h"

namespace quill {
namespace {

TEST(InputScript, ReadsStepsWithCommentsBlankLinesAndFullPushes) {
    const InputScriptRead read = ParseInputScript(
        "# run up, then right, then stand\n"
        "\n"
        "0 0 1\n"
        "  1.5\t1 0   # right\n"
        "1.5 -0.25 0.5\n"
        "3 1 1\n"
        "4 release\n",
        "run.txt");
    ASSERT_TRUE(read.script) << read.error;
    const std::vector<InputStep>& steps = read.script->steps;
    // Seven lines give five steps: the comment line and the blank line add none. Two steps may
    // share the time 1.5, since times need only not go back.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], (InputStep{0, false, {0, 1}}));
    EXPECT_EQ(steps[1], (InputStep{1.5, false, {1, 0}}));
    EXPECT_EQ(steps[2], (InputStep{1.5, false, {-0.25f, 0.5f}}));
    // The push (1, 1) has length 1.414 and is scaled to length 1, so each axis becomes 1 / 1.414 =
    // 0.7071. The push (-0.25, 0.5) above is shorter than 1 and stays as written.
    EXPECT_NEAR(steps[3].direction.x, 0.7071f, 1e-4f) << "a corner push is the stick's edge";
    EXPECT_NEAR(steps[3].direction.y, 0.7071f, 1e-4f);
    EXPECT_TRUE(steps[4].release);
    EXPECT_DOUBLE_EQ(steps[4].at, 4);
}

TEST(InputScript, TheStepInForceIsTheLastOneStarted) {
    const InputScriptRead read = ParseInputScript("1 0 1\n2 1 0\n2 -1 0\n5 release\n", "s");
    ASSERT_TRUE(read.script) << read.error;
    const InputScript& script = *read.script;
    struct Case {
        double t;
        const InputStep* expected;
    };
    // The expected values are pointers into the script's own steps, so the test tells apart the
    // two steps at time 2, not just their contents. Before the first step there is none, and the
    // last one stays in force without end.
    const Case cases[] = {
        {0, nullptr},
        {0.99, nullptr},
        {1, &script.steps[0]},
        {1.99, &script.steps[0]},
        {2, &script.steps[2]},     // two steps at one time: the later line wins
        {4.9, &script.steps[2]},
        {5, &script.steps[3]},
        {100, &script.steps[3]},
    };
    for (const Case& c : cases) EXPECT_EQ(script.At(c.t), c.expected) << c.t;
}

TEST(InputScript, ABadLineIsNamedWithWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "f.txt: no input steps (a script that only stands still is '0 release')"},
        {"# nothing\n\n", "f.txt: no input steps (a script that only stands still is '0 release')"},
        {"0 0 1\nsoon 1 0\n", "f.txt:2: 'soon' is not a time in seconds (0 or more)"},
        {"-1 0 1\n", "f.txt:1: '-1' is not a time in seconds (0 or more)"},
        {"inf 0 1\n", "f.txt:1: 'inf' is not a time in seconds (0 or more)"},
        {"nan release\n", "f.txt:1: 'nan' is not a time in seconds (0 or more)"},
        {"1s 0 1\n", "f.txt:1: '1s' is not a time in seconds (0 or more)"},
        {"2 0 1\n\n1 release\n", "f.txt:3: the time 1 goes back before the line above"},
        {"0 1.5 0\n", "f.txt:1: '1.5' is not a stick value from -1 to 1"},
        {"0 0 -2\n", "f.txt:1: '-2' is not a stick value from -1 to 1"},
        {"0 up 1\n", "f.txt:1: 'up' is not a stick value from -1 to 1"},
        {"0 0\n", "f.txt:1: expected '<seconds> <x> <y>' or '<seconds> release'"},
        {"0\n", "f.txt:1: expected '<seconds> <x> <y>' or '<seconds> release'"},
        {"0 0 1 1\n", "f.txt:1: expected '<seconds> <x> <y>' or '<seconds> release'"},
        {"0 Release\n", "f.txt:1: expected '<seconds> <x> <y>' or '<seconds> release'"},
        {"0 release now\n", "f.txt:1: expected '<seconds> <x> <y>' or '<seconds> release'"},
    };
    for (const Case& c : cases) {
        const InputScriptRead read = ParseInputScript(c.text, "f.txt");
        EXPECT_FALSE(read.script) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

TEST(InputScript, LoadsAFileAndNamesOneThatCannotBeRead) {
    testing::TempDir dir;
    const auto file = dir.Path() / "steer.txt";
    // Windows line ends must not stick to the last field, or "release" would no longer match the
    // keyword.
    test::WriteFile(file, "0 1 0\r\n2 release\r\n");
    const InputScriptRead read = LoadInputScript(file);
    ASSERT_TRUE(read.script) << read.error;
    EXPECT_EQ(read.script->steps.size(), 2u);

    const InputScriptRead missing = LoadInputScript(dir.Path() / "none.txt");
    EXPECT_FALSE(missing.script);
    EXPECT_EQ(missing.error, (dir.Path() / "none.txt").string() + ": cannot be read");
}

}  // namespace
}  // namespace quill
