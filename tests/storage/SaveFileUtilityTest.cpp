// The loose values of the default save file: a value that is missing is stored with its default,
// and a damaged save file is left as it is.

#include "storage/SaveFileUtility.h"

#include <gtest/gtest.h>

#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::ReadFile;
using test::StorageTest;
using test::WriteFile;

using SaveFileUtilityTest = StorageTest;

TEST_F(SaveFileUtilityTest, AMissingValueIsStoredWithItsDefault) {
    EXPECT_FALSE(SaveFileUtility::Get("isManualDateTime", false));
    EXPECT_TRUE(TaggedFile(SaveFileUtility::DefaultFilePath()).Has("isManualDateTime"));
    ASSERT_TRUE(SaveFileUtility::Set("isManualDateTime", true));
    // The default passed here differs from the stored true, so only a value read back from the
    // file can pass.
    EXPECT_TRUE(SaveFileUtility::Get("isManualDateTime", false));

    EXPECT_EQ(SaveFileUtility::GetInt("manualDiffTime", 0), 0);
    // This is -3,153,600,000, below the 32-bit minimum of -2,147,483,648, so narrowing it anywhere
    // would fail the next check; LL keeps the product from overflowing int.
    ASSERT_TRUE(SaveFileUtility::SetInt("manualDiffTime", -86400LL * 365 * 100));
    EXPECT_EQ(SaveFileUtility::GetInt("manualDiffTime", 0), -86400LL * 365 * 100);

    EXPECT_EQ(SaveFileUtility::GetStr("note", "first"), "first");
    // The read above already stored "first", so this default is ignored.
    EXPECT_EQ(SaveFileUtility::GetStr("note", "second"), "first");
}

TEST_F(SaveFileUtilityTest, ADamagedSaveFileGivesTheDefaultAndIsKept) {
    // The text breaks off inside true, so it does not parse as JSON.
    WriteFile(SaveFileUtility::DefaultFilePath(), "{\"isManualDateTime\": tru");
    EXPECT_TRUE(SaveFileUtility::Get("isManualDateTime", true));
    // The write has to fail, since starting a new document would wipe the text compared below.
    EXPECT_FALSE(SaveFileUtility::Set("isManualDateTime", false));
    EXPECT_EQ(ReadFile(SaveFileUtility::DefaultFilePath()), "{\"isManualDateTime\": tru");
}

TEST_F(SaveFileUtilityTest, KeyMaterialIsReadAtEveryUse) {
    EXPECT_EQ(SaveFileUtility::GetServerTimeIV(), "f0e0d0c0b0a090807060504030201000");
    // Contents cached by the read above would still give the key written in SetUp.
    test::WriteKeyMaterial(folder_, "x'00'");
    EXPECT_EQ(SaveFileUtility::GetDBKey(), "x'00'");
    std::filesystem::remove(SaveFileUtility::KeyMaterialPath());
    EXPECT_EQ(SaveFileUtility::GetDBKey(), "");
    EXPECT_EQ(SaveFileUtility::ReadKeyMaterial("DBKey").status, TaggedStatus::MissingFile);
}

}  // namespace
}  // namespace quill
