// The database is never used without its key, a wrong key makes every operation fail without
// writing anything, and a damaged file fails cleanly.

#include <gtest/gtest.h>

#include <random>

#include "platform/os/AppFolders.h"
#include "storage/BaseDAO.h"
#include "storage/PlayerDataStore.h"
#include "storage/SqlIdentifier.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::ReadFile;
using test::StorageTest;
using test::WriteFile;
using test::WriteKeyMaterial;

const std::string kInt(kAttributeInteger);
const std::string kKey(kAttributePrimaryKey);

// Runs every operation of the layer once and counts those that reported success.
int SucceedingOperations(BaseDAO& dao) {
    // Each comparison adds 0 or 1. The calls do not share one sign of success: opening, creating,
    // inserting and updating give 0, while CountAllData and DropTable must give something other
    // than 0, and a failed read returns no columns.
    int succeeded = 0;
    // IsExistTable is asked only after a successful open, and its answer 2 counts as a failure.
    succeeded += dao.SQLiteOpen() == 0 && dao.IsExistTable() != 2;
    succeeded += dao.CreateTable({kKey, kInt}, {"id", "n"}) == 0;
    succeeded += dao.CreateTable({kKey, kInt, kInt}, {"id", "n", "m"}) == 0;
    succeeded += dao.InsertData({kKey, kInt}, {"id", "n"}, {{"1"}, {"99"}}) == 0;
    succeeded += dao.InsertDataBySentence({"id"}, {int64_t{5}}) == 0;
    succeeded += dao.UpdateBySentence({{"n", int64_t{99}}}, std::nullopt) == 0;
    succeeded += dao.CountAllData() != 0;
    succeeded += !dao.GetAllData().Columns.empty();
    succeeded += !dao.GetDataById("1").Columns.empty();
    // Dropping comes last, because the calls before it work on the table it removes.
    succeeded += dao.DropTable() != 0;
    return succeeded;
}

class KeyFailureTest : public StorageTest {
protected:
    void SetUp() override {
        // The base has to go first: CreateTable below already opens the database in the prepared
        // data folder.
        StorageTest::SetUp();
        dao.TableName = "items";
        ASSERT_EQ(dao.CreateTable({kKey, kInt}, {"id", "n"}), 0);
        ASSERT_EQ(dao.InsertData({kKey, kInt}, {"id", "n"}, {{"1", "2"}, {"10", "20"}}), 0);
    }

    BaseDAO dao;
};

TEST_F(KeyFailureTest, TheFileIsEncrypted) {
    const std::string bytes = ReadFile(DatabaseFile());
    // An unencrypted SQLite file begins with this text and holds its table names in the clear, so
    // finding neither shows that the header and the schema are encrypted.
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("items"), std::string::npos);
    // Without a key the library cannot read it.
    test::RawDatabase keyless("");
    EXPECT_EQ(keyless.Text("SELECT count(*) FROM items"), std::nullopt);
}

TEST_F(KeyFailureTest, AWrongKeyFailsEveryOperationAndOverwritesNothing) {
    // The whole file is compared byte by byte afterwards, so a write that left the rows readable
    // would show up too.
    const std::string before = ReadFile(DatabaseFile());
    WriteKeyMaterial(folder_, "x'00000000000000000000000000000000000000000000000000000000000000FF'");
    // This dao has already worked with the right key in SetUp. Its failure here shows that the key
    // file is read again and no earlier key is reused.
    EXPECT_EQ(SucceedingOperations(dao), 0);
    EXPECT_FALSE(dao.LastError().empty());
    EXPECT_EQ(ReadFile(DatabaseFile()), before);

    PlayerDataStore store;
    EXPECT_EQ(store.InitPlayerDAO(), 1);
    EXPECT_FALSE(store.PlayerEntity.has_value());
    // Nothing was loaded, so there is nothing to save. The call has to fail rather than write
    // default records over the real ones.
    EXPECT_EQ(store.SavePlayerData(), 1);
    EXPECT_EQ(ReadFile(DatabaseFile()), before);

    // With the right key everything is still there.
    WriteKeyMaterial(folder_, test::kTestKey);
    // The same dao recovers once the key is back, so a failed open leaves nothing behind that
    // blocks the next one.
    EXPECT_EQ(dao.CountAllData(), 2);
}

TEST_F(KeyFailureTest, AMissingOrEmptyKeyIsAClearErrorAndNoFileIsTouched) {
    struct Case {
        const char* name;
        std::string keyFile;  // "" removes the file
        std::string message;  // part of LastError()
    };
    const Case cases[] = {
        {"no key file", "", "does not exist"},
        {"no DBKey tag", "{\"ServerTimeKey\": \"00\"}", "has no value"},
        {"empty DBKey", "{\"DBKey\": \"\"}", "is empty"},
        {"DBKey not a text", "{\"DBKey\": 12}", "is not a text"},
        {"not a tagged file", "DBKey=secret", "is not a tagged file"},
    };
    // The file is removed first so that its absence at the end of each case proves that no
    // operation created a new one.
    std::filesystem::remove(DatabaseFile());
    const std::filesystem::path keyFile = folder_ / SaveFileUtility::KeyMaterialFileName;
    for (const Case& c : cases) {
        if (c.keyFile.empty()) {
            std::filesystem::remove(keyFile);
        } else {
            WriteFile(keyFile, c.keyFile);
        }
        EXPECT_NE(dao.SQLiteOpen(), 0) << c.name;
        EXPECT_EQ(dao.DatabasePtr, nullptr) << c.name;
        EXPECT_NE(dao.LastError().find("never opened without its key"), std::string::npos) << c.name;
        EXPECT_NE(dao.LastError().find(c.message), std::string::npos) << c.name << ": " << dao.LastError();
        // The last case has the word secret in its key file. An error message must not quote what
        // that file contains.
        EXPECT_EQ(dao.LastError().find("secret"), std::string::npos) << c.name;
        EXPECT_EQ(SucceedingOperations(dao), 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(DatabaseFile())) << c.name;
    }
}

TEST_F(KeyFailureTest, WithoutADataFolderNothingOpens) {
    // A data folder that cannot be made (a file stands in its way), and no fallback folder.
    WriteFile(folder_ / "blocker", "");
    // The parent of this path is a regular file, so the directory cannot be created.
    AppFolders::SetDataDir(folder_ / "blocker" / "data");
    EXPECT_NE(dao.SQLiteOpen(), 0);
    EXPECT_NE(dao.LastError().find("without a data folder"), std::string::npos) << dao.LastError();
    EXPECT_TRUE(dao.GetAllData().Rows.empty());
    EXPECT_EQ(SaveFileUtility::ReadKeyMaterial(SaveFileUtility::DBKeyTag).status, TaggedStatus::MissingFile);

    // The engine's folder serves when the app-private one cannot be had.
    AbstructDAO::Define::PersistentDataPath = folder_.string();
    // SetUp put the database and its two rows into this folder, so counting 2 shows that the
    // fallback leads to the same file and key.
    EXPECT_EQ(dao.CountAllData(), 2);
}

TEST_F(KeyFailureTest, ACorruptFileFailsCleanlyAndIsLeftAsItIs) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(8192, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    const std::string valid = ReadFile(DatabaseFile());
    std::string damagedHeader = valid;
    // Inverting a byte always changes it, so the start of the file is surely wrong while
    // everything after byte 63 stays as it was.
    for (size_t i = 0; i < 64; ++i) damagedHeader[i] = static_cast<char>(~damagedHeader[i]);
    for (const std::string& bytes : {garbage, damagedHeader}) {
        WriteFile(DatabaseFile(), bytes);
        EXPECT_EQ(SucceedingOperations(dao), 0);
        EXPECT_NE(dao.LastError().find("not a database"), std::string::npos) << dao.LastError();
        // A damaged file must not be replaced by a fresh database: its bytes stay exactly as they
        // were after every operation has been tried.
        EXPECT_EQ(ReadFile(DatabaseFile()), bytes);
    }
}

}  // namespace
}  // namespace quill
