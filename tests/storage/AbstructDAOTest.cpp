/*
 * Checks the table access layer against a real database file: creating and extending tables,
 * inserting, reading, updating and dropping, plus the name checks in front of them. Work goes
 * through a BaseDAO bound to one table name, while RawDatabase looks at or prepares the same file
 * without it, so a mistake in the DAO cannot hide itself. Create, insert and update return 0 on
 * success and 1 on failure; DropTable differs and returns 1 when it dropped a table. The reason
 * for a refusal or failure is left in LastError.
 */
#include "storage/AbstructDAO.h"

#include <gtest/gtest.h>

#include "storage/BaseDAO.h"
#include "storage/SqlIdentifier.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::RawDatabase;
using test::StorageTest;
using StringList = AbstructDAO::StringList;

// The attribute constants as std::string, so they can stand in StringList braces next to literals.
const std::string kInt(kAttributeInteger);
const std::string kText(kAttributeText);
const std::string kReal(kAttributeReal);
const std::string kKey(kAttributePrimaryKey);

// Points the DAO at "items" but creates nothing, since several tests need the table missing or
// made with raw SQL.
class AbstructDAOTest : public StorageTest {
protected:
    BaseDAO dao;

    void SetUp() override {
        StorageTest::SetUp();
        dao.TableName = "items";
    }
};

TEST_F(AbstructDAOTest, MigrationAppendsOnlyTheMissingDeclaredColumnsInOrder) {
    const StringList names = {"id", "a", "b", "c", "d", "e", "f"};
    const StringList attributes = {kKey,
                                   "INTEGER NOT NULL DEFAULT 0",
                                   "INTEGER NOT NULL DEFAULT 0",
                                   "INTEGER NOT NULL DEFAULT 0",
                                   "INTEGER NOT NULL DEFAULT 0",
                                   "TEXT NOT NULL DEFAULT 'five'",
                                   "REAL NOT NULL DEFAULT 0.5"};
    const StringList first5(names.begin(), names.begin() + 5);
    const StringList firstAttributes5(attributes.begin(), attributes.begin() + 5);
    ASSERT_EQ(dao.CreateTable(firstAttributes5, first5), 0);
    // A row from before the migration, which later shows that its value survives and that the new
    // columns are filled in for it.
    ASSERT_EQ(dao.InsertDataBySentence({"id", "a"}, {int64_t{1}, int64_t{42}}), 0);

    // A shorter declaration changes nothing.
    EXPECT_EQ(dao.CreateTable(StringList(attributes.begin(), attributes.begin() + 4),
                              StringList(names.begin(), names.begin() + 4)),
              0);
    EXPECT_EQ(RawDatabase().ColumnNames("items"), first5);

    // A longer one appends the last two, each filled with its default.
    EXPECT_EQ(dao.CreateTable(attributes, names), 0);
    // Opened after the last CreateTable, so it reads the columns as they stand in the file.
    RawDatabase db;
    EXPECT_EQ(db.ColumnNames("items"), names);
    EXPECT_EQ(db.Text("SELECT a || '|' || e || '|' || f FROM items WHERE id = 1"), "42|five|0.5");
}

TEST_F(AbstructDAOTest, EmptyColumnPairsAreLeftOutButAnEmptyNameIsRefused) {
    // A pair with both parts empty is skipped, and the columns around it keep their own
    // attributes. An attribute without a name, as in the second call, fails the whole creation,
    // and no table is left behind.
    EXPECT_EQ(dao.CreateTable({kKey, "", kText}, {"id", "", "name"}), 0);
    EXPECT_EQ(RawDatabase().ColumnNames("items"), (StringList{"id", "name"}));

    dao.TableName = "other";
    EXPECT_EQ(dao.CreateTable({kKey, kText}, {"id", ""}), 1);
    EXPECT_TRUE(RawDatabase().ColumnNames("other").empty());
}

TEST_F(AbstructDAOTest, InsertBindsEachValueByItsColumnAttribute) {
    ASSERT_EQ(dao.CreateTable({kKey, kInt, kReal, kText}, {"id", "n", "r", "t"}), 0);
    struct Case {
        std::string id, n, r, t;
        std::string stored;  // n | typeof(n) | r | t
    };
    const Case cases[] = {
        {"1", "True", "0.25", "it's", "1|integer|0.25|it's"},
        {"2", "False", "1", "a;b", "0|integer|1.0|a;b"},
        {"3", "12", "-3.5e2", "", "12|integer|-350.0|"},
        {"4", " +7 ", "+2", "DROP TABLE items", "7|integer|2.0|DROP TABLE items"},
    };
    // Values are held by column and then by row: fields[1][2] is n of the third row. The loop
    // below turns the row-wise cases into that shape.
    AbstructDAO::FieldData fields(4);
    for (const Case& c : cases) {
        fields[0].push_back(c.id);
        fields[1].push_back(c.n);
        fields[2].push_back(c.r);
        fields[3].push_back(c.t);
    }
    ASSERT_EQ(dao.InsertData({kKey, kInt, kReal, kText}, {"id", "n", "r", "t"}, fields), 0);
    RawDatabase db;
    // The text "True" becomes 1 and "False" 0, and " +7 " loses its spaces and sign. An empty text
    // is stored as an empty string and not as NULL, because joining a NULL with || would make the
    // whole result NULL.
    for (const Case& c : cases) {
        EXPECT_EQ(db.Text("SELECT n || '|' || typeof(n) || '|' || r || '|' || t FROM items WHERE id = " +
                          c.id),
                  c.stored)
            << "row " << c.id;
    }
    EXPECT_EQ(dao.CountAllData(), 4);
}

TEST_F(AbstructDAOTest, AValueThatDoesNotParseRollsBackTheWholeInsert) {
    ASSERT_EQ(dao.CreateTable({kKey, kInt, kReal}, {"id", "n", "r"}), 0);
    // In each set the rows counted from 0 are good at 0 and bad at 1, so row 0 is accepted before
    // the failure and has to be undone. 9999999999999999999 is above the 64-bit maximum of
    // 9223372036854775807.
    const std::vector<AbstructDAO::FieldData> bad = {
        {{"1", "2", "3"}, {"5", "true", "6"}, {"1", "1", "1"}},   // "true" is not "True"
        {{"1", "2", "3"}, {"5", "6", "7"}, {"1", "1,5", "1"}},    // no thousands or comma form
        {{"1", "2", "3"}, {"5", "6", "7"}, {"1", "nan", "1"}},    // not a finite number
        {{"1", "2", "3"}, {"5", "9999999999999999999", "7"}, {"1", "1", "1"}},  // beyond 64 bits
    };
    for (const AbstructDAO::FieldData& fields : bad) {
        EXPECT_EQ(dao.InsertData({kKey, kInt, kReal}, {"id", "n", "r"}, fields), 1);
        // The error names the row by its index from 0, so "row 1" is the second one.
        EXPECT_NE(dao.LastError().find("row 1"), std::string::npos) << dao.LastError();
        EXPECT_EQ(dao.CountAllData(), 0) << "a half-written insert stayed";
    }
}

TEST_F(AbstructDAOTest, MismatchedValueListsAreRefusedBeforeTouchingTheFile) {
    ASSERT_EQ(dao.CreateTable({kKey, kInt}, {"id", "n"}), 0);
    // The three shapes refused are columns of unequal length, two attributes for one name, and two
    // columns with no value lists at all.
    EXPECT_EQ(dao.InsertData({kKey, kInt}, {"id", "n"}, {{"1", "2"}, {"5"}}), 1);
    EXPECT_EQ(dao.InsertData({kKey, kInt}, {"id"}, {{"1"}, {"5"}}), 1);
    EXPECT_EQ(dao.InsertData({kKey, kInt}, {"id", "n"}, {}), 1);
    EXPECT_EQ(dao.CountAllData(), 0);
}

TEST_F(AbstructDAOTest, AnUnknownAttributeStoresNull) {
    // Made with raw SQL so that x may hold NULL. The DAO does not know the attribute "BOOL NOT
    // NULL", so it stores NULL instead of "abc" and still reports success.
    ASSERT_TRUE(RawDatabase().Exec("CREATE TABLE items (id INTEGER PRIMARY KEY NOT NULL, x TEXT);"));
    ASSERT_EQ(dao.InsertData({kKey, "BOOL NOT NULL"}, {"id", "x"}, {{"1"}, {"abc"}}), 0);
    EXPECT_EQ(RawDatabase().Text("SELECT typeof(x) FROM items WHERE id = 1"), "null");
}

TEST_F(AbstructDAOTest, ReplaceOfAnExistingIdReplacesTheWholeRow) {
    ASSERT_EQ(dao.CreateTable({kKey, kInt, "INTEGER NOT NULL DEFAULT 9"}, {"id", "a", "b"}), 0);
    ASSERT_EQ(dao.InsertData({kKey, kInt, kInt}, {"id", "a", "b"}, {{"1"}, {"1"}, {"2"}}), 0);
    // The attribute passed here tells how to parse the text; it need not repeat the column's
    // declared default.
    ASSERT_EQ(dao.InsertData({kKey, kInt}, {"id", "a"}, {{"1"}, {"5"}}), 0);
    // b was not given, so the new row has its default, not the old 2.
    EXPECT_EQ(RawDatabase().Text("SELECT a || ',' || b FROM items"), "5,9");
}

TEST_F(AbstructDAOTest, ReadsGiveTypedValuesAndAMissingTableReadsEmpty) {
    ASSERT_TRUE(RawDatabase().Exec(
        "CREATE TABLE items (id INTEGER PRIMARY KEY, r REAL, t TEXT, b BLOB, n TEXT);"
        "INSERT INTO items VALUES (7, 0.5, 'x''y', x'00ff', NULL);"));
    // Each cell takes the type of the stored value: integer, real, text, bytes, or an empty
    // DataValue for NULL. The doubled quote in the SQL is one quote in the data.
    const DataTable table = dao.GetAllData();
    ASSERT_EQ(table.Columns, (StringList{"id", "r", "t", "b", "n"}));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table[0]["id"], DataValue(int32_t{7}));
    EXPECT_EQ(table[0]["r"], DataValue(0.5));
    EXPECT_EQ(table[0]["t"], DataValue(std::string("x'y")));
    EXPECT_EQ(table[0]["b"], DataValue(std::vector<uint8_t>{0x00, 0xff}));
    EXPECT_EQ(table[0]["n"], DataValue());

    dao.TableName = "missing";
    // A missing table reads as no columns and no rows, so the caller can tell it from an existing
    // empty table only by other means, such as LastError or the column list.
    const DataTable missing = dao.GetAllData();
    EXPECT_TRUE(missing.Columns.empty());
    EXPECT_TRUE(missing.Rows.empty());
    EXPECT_EQ(dao.CountAllData(), 0);
}

TEST_F(AbstructDAOTest, ReadingSeveralTablesAtOnceGivesEachAsItsOwnReadWould) {
    ASSERT_TRUE(RawDatabase().Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, v TEXT);"
                                   "INSERT INTO items VALUES (1, 'one'), (2, 'two');"
                                   "CREATE TABLE other (id INTEGER PRIMARY KEY, r REAL);"
                                   "INSERT INTO other VALUES (5, 2.5);"));
    // Results come in the order of the names asked for, with an empty table in the place of each
    // one that fails, so an index into the names also fits the results.
    const std::vector<DataTable> read = dao.GetAllDataOf({"items", "missing", "bad name", "other"});
    ASSERT_EQ(read.size(), 4u);
    EXPECT_TRUE(read[1].Columns.empty());  // the tables that cannot be read are empty ...
    EXPECT_TRUE(read[2].Columns.empty());
    // "other" is read last and succeeds, yet the error of an earlier table is still there
    // afterwards.
    EXPECT_FALSE(dao.LastError().empty());
    for (const size_t i : {size_t{0}, size_t{3}}) {  // ... and do not keep the others from being read
        dao.TableName = i == 0 ? "items" : "other";
        const DataTable alone = dao.GetAllData();
        EXPECT_EQ(read[i].Columns, alone.Columns);
        ASSERT_EQ(read[i].Rows.size(), alone.Rows.size());
        for (size_t r = 0; r < alone.Rows.size(); ++r) EXPECT_EQ(read[i].Rows[r].Values(), alone.Rows[r].Values());
    }
    EXPECT_EQ(read[0][1]["v"], DataValue(std::string("two")));
    EXPECT_EQ(dao.DatabasePtr, nullptr);
}

TEST_F(AbstructDAOTest, TheIdOfARowReadIsBoundNotSpliced) {
    ASSERT_TRUE(RawDatabase().Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, v TEXT);"
                                   "INSERT INTO items VALUES (1, 'one'), (2, 'two');"));
    EXPECT_EQ(dao.GetDataById("1").Rows.size(), 1u);
    EXPECT_EQ(dao.GetDataById("2")[0]["v"], DataValue(std::string("two")));
    // Spliced into the SQL, this text would match both rows; bound as one value, it equals no id.
    EXPECT_TRUE(dao.GetDataById("1 OR 1=1").Rows.empty());
    EXPECT_TRUE(dao.GetDataById("1; DROP TABLE items").Rows.empty());
    EXPECT_EQ(dao.CountAllData(), 2);
}

TEST_F(AbstructDAOTest, NamesAndAttributesThatAreNotPlainAreRefused) {
    ASSERT_EQ(dao.CreateTable({kKey}, {"id"}), 0);
    const std::string hostile[] = {"items; DROP TABLE items", "it\"ems", "", "1items", "items--"};
    // A refused name gives 1 from create, insert and update but 0 from DropTable, where 0 means
    // that nothing was dropped. The reads have no return code, so they give an empty table and the
    // reason goes to LastError.
    for (const std::string& name : hostile) {
        BaseDAO other;
        other.TableName = name;
        EXPECT_EQ(other.CreateTable({kKey}, {"id"}), 1) << name;
        EXPECT_EQ(other.InsertData({kKey}, {"id"}, {{"1"}}), 1) << name;
        EXPECT_EQ(other.InsertDataBySentence({"id"}, {int64_t{1}}), 1) << name;
        EXPECT_EQ(other.UpdateBySentence({{"id", int64_t{2}}}, std::nullopt), 1) << name;
        EXPECT_EQ(other.DropTable(), 0) << name;
        EXPECT_TRUE(other.GetAllData().Columns.empty()) << name;
        EXPECT_NE(other.LastError().find("refused"), std::string::npos) << name;
    }
    // From here the table name is valid and the bad text sits in an attribute or a column name, so
    // these are checked as well. The last line shows that the table kept its single column.
    EXPECT_EQ(dao.CreateTable({kKey, "INTEGER NOT NULL); DROP TABLE items; --"}, {"id", "x"}), 1);
    EXPECT_EQ(dao.CreateTable({kKey, kInt}, {"id", "x\" INTEGER); DROP TABLE items; --"}), 1);
    EXPECT_EQ(dao.UpdateBySentence({{"id = 0; --", int64_t{2}}}, std::nullopt), 1);
    EXPECT_EQ(dao.InsertDataBySentence({"id) VALUES (5); --"}, {int64_t{1}}), 1);
    EXPECT_EQ(RawDatabase().ColumnNames("items"), (StringList{"id"}));
}

TEST_F(AbstructDAOTest, UpdateSetsEveryRowOrTheMatchingOnes) {
    ASSERT_TRUE(RawDatabase().Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, v TEXT);"
                                   "INSERT INTO items VALUES (1, 'a'), (2, 'b');"));
    // The second argument picks the rows by one column's value, and std::nullopt means every row.
    // The quote and the dashes in the new value are stored as plain text.
    EXPECT_EQ(dao.UpdateBySentence({{"v", std::string("x'); --")}}, SqlColumnValue{"id", int64_t{2}}),
              0);
    EXPECT_EQ(RawDatabase().Text("SELECT group_concat(v, ',') FROM items"), "a,x'); --");
    EXPECT_EQ(dao.UpdateBySentence({{"v", std::string("z")}}, std::nullopt), 0);
    EXPECT_EQ(RawDatabase().Text("SELECT group_concat(v, ',') FROM items"), "z,z");
    EXPECT_EQ(dao.UpdateBySentence({{"missing", std::string("z")}}, std::nullopt), 1);
}

TEST_F(AbstructDAOTest, DropTableReportsWhetherItDropped) {
    EXPECT_EQ(dao.DropTable(), 0);
    ASSERT_EQ(dao.CreateTable({kKey}, {"id"}), 0);
    dao.TableName = "other";
    ASSERT_EQ(dao.CreateTable({kKey}, {"id"}), 0);
    // Here 1 is the good result: "other" was there and is now gone. The repeated call finds
    // nothing and returns 0, and "items" stays, since the DAO acts on its current TableName.
    EXPECT_EQ(dao.DropTable(), 1);
    EXPECT_EQ(dao.DropTable(), 0);
    EXPECT_EQ(RawDatabase().ColumnNames("items"), (StringList{"id"}));
}

TEST_F(AbstructDAOTest, EveryOperationLeavesNoConnectionOpen) {
    ASSERT_EQ(dao.CreateTable({kKey, kInt}, {"id", "n"}), 0);
    EXPECT_EQ(dao.DatabasePtr, nullptr);
    // "x" is no integer, so this insert fails; the unknown column in the query further down fails
    // too. A failure must close the connection just as a success does.
    dao.InsertData({kKey, kInt}, {"id", "n"}, {{"1"}, {"x"}});
    EXPECT_EQ(dao.DatabasePtr, nullptr);
    dao.GetAllData();
    EXPECT_EQ(dao.DatabasePtr, nullptr);
    dao.ExecuteQuery("SELECT nonsense");
    EXPECT_EQ(dao.DatabasePtr, nullptr);
    dao.UpdateBySentence({{"n", int64_t{1}}}, SqlColumnValue{"id", int64_t{1}});
    EXPECT_EQ(dao.DatabasePtr, nullptr);
    dao.DropTable();
    EXPECT_EQ(dao.DatabasePtr, nullptr);
}

// Needs no database, as both checks look at the text alone. Each declaration accepted here
// contains NOT NULL and is in upper case, so "INTEGER" by itself passes as a name but not as a
// declaration. A default may be a bare word, a quoted text or a signed number; an empty default,
// an expression such as 1 + 1 or a stray quote is refused. A name of 129 characters is too long.
TEST(SqlIdentifier, AcceptsOnlyPlainNamesAndKnownDeclarations) {
    struct Case {
        std::string text;
        bool identifier;
        bool declaration;
    };
    const Case cases[] = {
        {"player_info", true, false},
        {"_x9", true, false},
        {"9x", false, false},
        {"a b", false, false},
        {"a-b", false, false},
        {"名前", false, false},
        {std::string(129, 'a'), false, false},
        {"INTEGER NOT NULL", false, true},
        {"INTEGER PRIMARY KEY NOT NULL", false, true},
        {"TEXT NOT NULL DEFAULT Player", false, true},
        {"TEXT NOT NULL DEFAULT '0.0.0'", false, true},
        {"REAL NOT NULL DEFAULT -1.5", false, true},
        {"TEXT NOT NULL DEFAULT 'a'b'", false, false},
        {"TEXT NOT NULL DEFAULT 1 + 1", false, false},
        {"TEXT NOT NULL DEFAULT ", false, false},
        {"INTEGER", true, false},
        {"integer not null", false, false},
        {"BOOL NOT NULL", false, false},
        {"INTEGER NOT NULL, x TEXT", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidSqlIdentifier(c.text), c.identifier) << c.text;
        EXPECT_EQ(IsValidColumnDeclaration(c.text), c.declaration) << c.text;
    }
}

}  // namespace
}  // namespace quill
