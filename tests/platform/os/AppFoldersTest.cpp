/*
 * Checks how the data folder is chosen and made. The default is worked out from two values passed
 * in, so those cases need no change to the environment. A folder set through SetDataDir is only
 * remembered, and DataDir creates it and returns its canonical path, or throws.
 */
#include "platform/os/AppFolders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace quill {
namespace {

TEST(AppFolders, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // An absolute XDG value wins. Unset, empty and relative ones fall back to .local/share below
    // the home folder, and without a usable home there is no default at all.
    const Case cases[] = {
        {"/x/data", "/home/a", "/x/data/quillrun"},
        {nullptr, "/home/a", "/home/a/.local/share/quillrun"},
        {"", "/home/a", "/home/a/.local/share/quillrun"},
        {"relative/data", "/home/a", "/home/a/.local/share/quillrun"},  // a relative XDG value is invalid
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppFolders::DefaultDataDirFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

class ChosenDataDir : public ::testing::Test {
protected:
    // The choice is static state, so it would outlive the test and point later ones at this test's
    // temporary folder.
    void TearDown() override { AppFolders::SetDataDir({}); }
    test::TempFolder temp;
};

TEST_F(ChosenDataDir, IsCreatedOnFirstUseAndGivenCanonically) {
    const auto chosen = temp / "nested/data/../data";
    AppFolders::SetDataDir(chosen);
    EXPECT_FALSE(std::filesystem::exists(temp / "nested/data"));
    const auto dir = AppFolders::DataDir();
    EXPECT_TRUE(std::filesystem::is_directory(temp / "nested/data"));
    EXPECT_EQ(dir, std::filesystem::canonical(temp / "nested/data"));
}

TEST_F(ChosenDataDir, ThatCannotBeMadeIsAClearError) {
    const auto file = temp / "plain-file";
    { std::ofstream(file) << "x"; }
    // Nothing can be created below a plain file, whatever rights the user has, so this fails
    // reliably.
    AppFolders::SetDataDir(file / "data");
    try {
        AppFolders::DataDir();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create the data folder"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quill
