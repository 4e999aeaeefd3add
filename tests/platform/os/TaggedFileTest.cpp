// Tagged files: values by tag, a clear status for what a read found, and a file that cannot be
// parsed is never written over.

#include "platform/os/TaggedFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/os/AtomicFile.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

// Truncates what was there, and the temporary stream closes before the function returns, so a read
// right after it sees the whole text.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(TaggedFile, ValuesComeBackByTagAndType) {
    test::TempFolder folder;
    TaggedFile file(folder / "values.json");
    ASSERT_TRUE(file.SetString("name", "O'Brien \"quoted\" ; 名前"));
    ASSERT_TRUE(file.SetBool("flag", true));
    // This is -(2^53 + 1), which a double cannot hold: a value passed through one would come back
    // ending in 992.
    ASSERT_TRUE(file.SetInt("diff", -9007199254740993));
    EXPECT_EQ(file.GetString("name").value, "O'Brien \"quoted\" ; 名前");
    EXPECT_TRUE(file.GetBool("flag").value);
    EXPECT_EQ(file.GetInt("diff").value, -9007199254740993);

    ASSERT_TRUE(file.SetString("name", "second"));  // replaces, keeps the others
    EXPECT_EQ(file.GetString("name").value, "second");
    EXPECT_TRUE(file.Has("flag"));
    ASSERT_TRUE(file.Remove("flag"));
    EXPECT_FALSE(file.Has("flag"));
    // Neither replacing "name" nor removing "flag" may disturb the remaining tags, though both
    // rewrite the file.
    EXPECT_EQ(file.GetInt("diff").value, -9007199254740993);
}

TEST(TaggedFile, EachReadSaysWhatItFound) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "values.json";
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: no file
        TaggedStatus status;
        const char* message;
    };
    // Text that is not JSON, JSON that is not an object and text that breaks off all count as
    // Corrupt. So does the large row: it is well-formed, but its value of 2 << 20 = 2097152
    // letters is over the size limit. A tag that is absent or of another type has its own status,
    // since the file is sound.
    const Case cases[] = {
        {"no file", std::nullopt, TaggedStatus::MissingFile, "does not exist"},
        {"no tag", "{\"other\": \"x\"}", TaggedStatus::MissingTag, "values.json?tag=key' has no value"},
        {"other type", "{\"key\": 5}", TaggedStatus::WrongType, "is not a text"},
        {"not JSON", "key = secret", TaggedStatus::Corrupt, "is not a tagged file"},
        {"not an object", "[\"key\", \"secret\"]", TaggedStatus::Corrupt, "is not a tagged file"},
        {"truncated", "{\"key\": \"sec", TaggedStatus::Corrupt, "is not a tagged file"},
        {"too large", "{\"key\": \"" + std::string(2 << 20, 'a') + "\"}", TaggedStatus::Corrupt, "too large"},
        {"found", "{\"key\": \"secret\"}", TaggedStatus::Ok, ""},
    };
    for (const Case& c : cases) {
        // Each row starts without the file of the row before; the first kind of row, with no
        // content, depends on that.
        std::filesystem::remove(path);
        if (c.content) Write(path, *c.content);
        const TaggedRead<std::string> read = TaggedFile(path).GetString("key");
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.name << ": " << read.error;
        // Error texts may end up in logs, so they must not quote what the file holds. Several rows
        // contain "secret" just to check this.
        EXPECT_EQ(read.error.find("secret"), std::string::npos) << c.name;
        // The value stays empty on any status but Ok, so the status has to be looked at to tell an
        // empty text from a failed read.
        EXPECT_EQ(read.value, c.status == TaggedStatus::Ok ? "secret" : "") << c.name;
    }
}

TEST(TaggedFile, AFileThatCannotBeParsedIsNeverWrittenOver) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "values.json";
    Write(path, "{\"key\": broken");
    TaggedFile file(path);
    std::string error;
    // Setting one tag means keeping the others, which cannot be done when the content is not
    // understood. The write is refused so that the data can still be rescued by hand.
    EXPECT_FALSE(file.SetBool("flag", true, &error));
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    // Remove follows the same rule, even for the tag that seems to be in the text.
    EXPECT_FALSE(file.Remove("key"));
    EXPECT_EQ(ReadWholeFile(path), "{\"key\": broken");
}

TEST(TaggedFile, AValueThatIsNotUtf8IsRefusedAndTheFileKept) {
    test::TempFolder folder;
    TaggedFile file(folder / "values.json");
    ASSERT_TRUE(file.SetString("key", "old"));
    std::string error;
    // The bytes FF and FE never occur in UTF-8, and JSON text has to be UTF-8. The refusal comes
    // before the file is touched, so "old" is still there.
    EXPECT_FALSE(file.SetString("key", std::string("\xff\xfe", 2), &error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
    EXPECT_EQ(file.GetString("key").value, "old");
}

TEST(TaggedFile, AddressesNameTheFileAndTheTag) {
    // The same form appears in the message for a tag without a value, as in "values.json?tag=key".
    EXPECT_EQ(TaggedFile::Address("/data/Data.bytes", "DBKey"), "/data/Data.bytes?tag=DBKey");
}

}  // namespace
}  // namespace quill
