/*
 * Tests Prefs as a typed key-value store that writes its file on each change. Most tests write
 * through one object and read through a fresh one on the same path, which shows what reached the
 * file and not just what is in memory. The failure cases cover a file that cannot be parsed and a
 * folder entry that cannot be replaced; both are reported through LastError.
 */
#include "platform/os/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"
#include "platform/os/AppFolders.h"
#include "platform/os/AtomicFile.h"

namespace quill {
namespace {

class PrefsFile : public ::testing::Test {
protected:
    std::filesystem::path file() const { return temp / "prefs.json"; }
    test::TempFolder temp;
};

TEST_F(PrefsFile, ValuesSurviveReopeningWithTheirTypes) {
    {
        Prefs prefs(file());
        EXPECT_TRUE(prefs.SetInt("launches", 3));
        EXPECT_TRUE(prefs.SetFloat("volume", 0.25f));
        // Both quote characters and a two-byte UTF-8 letter have to come through the JSON escaping
        // unchanged.
        EXPECT_TRUE(prefs.SetString("name", "O'Brien \"q\" \xc3\xa9"));
        EXPECT_TRUE(prefs.SetInt("launches", 4));
    }
    const Prefs reopened(file());
    EXPECT_EQ(reopened.GetInt("launches"), 4);
    EXPECT_FLOAT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("name"), "O'Brien \"q\" \xc3\xa9");
    EXPECT_TRUE(reopened.HasKey("volume"));
    EXPECT_FALSE(reopened.HasKey("missing"));
}

TEST_F(PrefsFile, WrongTypeOrMissingKeyGivesTheDefault) {
    Prefs prefs(file());
    prefs.SetString("text", "12");
    prefs.SetFloat("ratio", 1.5f);
    prefs.SetInt("count", 2);
    // No conversion takes place: the text "12" is not parsed and 1.5 is not cut to 1. The one
    // exception is an integer read as a float, where 2 gives 2.0.
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetInt("ratio", -1), -1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("count", -1.0f), 2.0f);  // an integer is a number too
    EXPECT_EQ(prefs.GetString("count", "none"), "none");
    EXPECT_EQ(prefs.GetString("missing", "none"), "none");
}

TEST_F(PrefsFile, DeletingIsWrittenToo) {
    {
        Prefs prefs(file());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        // Nothing else is written after this, so the next block sees the key gone only if the
        // deletion itself reached the file.
        prefs.DeleteKey("a");
    }
    {
        Prefs prefs(file());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        prefs.DeleteAll();
    }
    EXPECT_FALSE(Prefs(file()).HasKey("b"));
}

TEST_F(PrefsFile, UnreadableFileIsKeptAsideNotOverwritten) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Prefs reads it.
    std::ofstream(file()) << "{\"launches\": 3,";  // cut short
    Prefs prefs(file());
    EXPECT_FALSE(prefs.HasKey("launches"));
    EXPECT_NE(prefs.LastError().find("is not a prefs file"), std::string::npos);
    // The unparsed bytes move to the same name with ".bad" added, which leaves the first name free
    // for the SetInt below.
    EXPECT_EQ(ReadWholeFile(temp / "prefs.json.bad"), "{\"launches\": 3,");
    EXPECT_TRUE(prefs.SetInt("launches", 1));
    EXPECT_EQ(Prefs(file()).GetInt("launches"), 1);
    EXPECT_EQ(ReadWholeFile(temp / "prefs.json.bad"), "{\"launches\": 3,");
}

TEST_F(PrefsFile, FailedWriteKeepsTheValueAndTheOldFile) {
    // A name so long that no temporary file can be made beside it: every write fails.
    const auto longName = temp / (std::string(250, 'p') + ".json");
    // 250 letters and ".json" make 255 bytes, the usual limit for a file name on Linux. The file
    // itself fits, but a longer temporary name beside it does not.
    std::ofstream(longName) << "{\"a\": 1}";
    Prefs prefs(longName);
    ASSERT_EQ(prefs.GetInt("a"), 1);
    EXPECT_FALSE(prefs.SetInt("a", 2));
    EXPECT_NE(prefs.LastError().find("cannot create a temporary file"), std::string::npos) << prefs.LastError();
    // The new value stays in memory although the write failed; the fresh object on the next line
    // still reads 1 from the file.
    EXPECT_EQ(prefs.GetInt("a"), 2);
    EXPECT_EQ(Prefs(longName).GetInt("a"), 1);
}

TEST_F(PrefsFile, WritingLeavesNoTemporaryFilesBehind) {
    Prefs prefs(file());
    for (int i = 0; i < 5; ++i) prefs.SetInt("n", i);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.path())) ++files;
    // Five writes, and only prefs.json is left.
    EXPECT_EQ(files, 1u);
}

TEST_F(PrefsFile, SharedPrefsLiveInTheDataFolder) {
    // Has to come before SharedPrefs is used here, since its file is expected inside this folder.
    AppFolders::SetDataDir(temp / "data");
    SharedPrefs().SetString("k", "v");
    EXPECT_EQ(SharedPrefs().File(), std::filesystem::canonical(temp / "data") / "prefs.json");
    EXPECT_EQ(Prefs(temp / "data" / "prefs.json").GetString("k"), "v");
    // This fixture has no TearDown that resets the choice, so the test does it itself.
    AppFolders::SetDataDir({});
}

}  // namespace
}  // namespace quill
