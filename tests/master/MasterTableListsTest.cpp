/*
 * Checks how one table of a parsed master document becomes lists of stored text, column by column.
 * Three outcomes are kept apart: a storable table yields its lists, an absent or empty one yields
 * no value, and one with bad content throws an error that names the table and the reason.
 * Documents are written as raw JSON where member names or a broken shape matter, and come from the
 * support helpers otherwise.
 */
#include "master/MasterTableLists.h"

#include <gtest/gtest.h>

#include "support/MasterArchives.h"

namespace quill {
namespace {

using testing::MasterDocument;
using testing::MasterTable;
using testing::OrderedJson;

const std::string kInt = "INTEGER NOT NULL";
const std::string kPk = "INTEGER PRIMARY KEY NOT NULL";
const std::string kReal = "REAL NOT NULL";
const std::string kText = "TEXT NOT NULL";

// Goes through JSON text and the parser, so the builder sees values as it would from a real
// document, not as the test typed them.
JsonNode GameMaster(const std::vector<std::pair<std::string, OrderedJson>>& tables) {
    return JsonNode::Parse(MasterDocument(tables))["gameMaster"];
}

TEST(MasterValueText, WritesEveryJsonValueTheWayTheTablesStoreIt) {
    struct Case {
        const char* json;
        const char* text;  // nullptr: no column can hold it
    };
    // Reals keep at most 15 significant digits, so sixteen threes become fifteen; a whole real
    // loses its fraction (3.0 gives 3), and very large or small ones get an exponent of at least
    // two digits (1E+20, 1E-05). 18446744073709551615 is the largest unsigned 64-bit number and
    // must not be rounded through a real.
    const Case cases[] = {
        {"\"caf\xC3\xA9 1,5\"", "caf\xC3\xA9 1,5"}, {"12", "12"}, {"-3", "-3"},
        {"18446744073709551615", "18446744073709551615"}, {"2.5", "2.5"}, {"0.1", "0.1"},
        {"3.0", "3"}, {"0.3333333333333333", "0.333333333333333"}, {"1e20", "1E+20"},
        {"0.00001", "1E-05"}, {"123456.789", "123456.789"}, {"true", "True"}, {"false", "False"},
        {"null", nullptr}, {"[1]", nullptr}, {"{}", nullptr},
    };
    for (const Case& c : cases) {
        const auto text = MasterValueText(JsonNode::Parse(c.json).Value());
        if (c.text) {
            // Compares the optional itself, so a missing text fails here without being
            // dereferenced.
            EXPECT_EQ(text, std::string(c.text)) << c.json;
        } else {
            EXPECT_FALSE(text.has_value()) << c.json;
        }
    }
}

// The input is two rows of four values; the result is four lists of two.
TEST(BuildMasterTable, BuildsColumnMajorListsInMemberOrder) {
    const JsonNode gameMaster = GameMaster({{"orders", MasterTable({"id", "is_show_key", "rate", "name"},
                                                                        {kPk, kInt, kReal, kText},
                                                                        {{1, true, 2.5, "a"}, {2, false, 3, "b"}})}});
    const auto lists = BuildMasterTable("orders", gameMaster);
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ(lists->TableName, "orders");
    EXPECT_EQ(lists->MasterColumnNameList, (std::vector<std::string>{"id", "is_show_key", "rate", "name"}));
    EXPECT_EQ(lists->MasterColumnAttributeList, (std::vector<std::string>{kPk, kInt, kReal, kText}));
    // Each inner list is one column from top to bottom: the second values of the rows, true and
    // false, form the second list. The whole 3 in the REAL column stays "3".
    const std::vector<std::vector<std::string>> fields = {{"1", "2"}, {"True", "False"}, {"2.5", "3"}, {"a", "b"}};
    EXPECT_EQ(lists->MasterFieldDataList, fields);
    EXPECT_EQ(lists->RowCount(), 2u);
}

TEST(BuildMasterTable, IgnoresMemberNamesAndTakesTheirOrder) {
    // The names x, y, z and p, q, r mean nothing; the values of the first object name the columns
    // and those of the second give their attributes, by position.
    const std::string document = R"({"gameMaster":{"word":[{"x":"id","y":"keyword","z":"text"},
        {"p":"INTEGER PRIMARY KEY NOT NULL","q":"TEXT NOT NULL","r":"TEXT NOT NULL"},
        {"id":1,"keyword":"k1","text":"t1"},
        {"id":2,"text":"t2","keyword":"k2"}]}})";
    const auto lists = BuildMasterTable("word", JsonNode::Parse(document)["gameMaster"]);
    ASSERT_TRUE(lists.has_value());
    // The second row lists text before keyword, so its values land in the other columns.
    EXPECT_EQ(lists->MasterFieldDataList[1], (std::vector<std::string>{"k1", "t2"}));
    EXPECT_EQ(lists->MasterFieldDataList[2], (std::vector<std::string>{"t1", "k2"}));
}

TEST(BuildMasterTable, KeepsATableOfNamesAndAttributesOnlyWithItsColumns) {
    const auto lists = BuildMasterTable("notes", GameMaster({{"notes", MasterTable({"id", "title"}, {kPk, kText}, {})}}));
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ(lists->MasterColumnNameList.size(), 2u);
    // One empty list for each column rather than no lists at all, so the outer size still equals
    // the number of columns.
    EXPECT_EQ(lists->MasterFieldDataList, (std::vector<std::vector<std::string>>{{}, {}}));
    EXPECT_EQ(lists->RowCount(), 0u);
}

// Having nothing to store is no error: an empty array, a string, null, an empty object and an
// absent name all give no value. An object with a member is refused instead, as the test of
// rejected tables shows.
TEST(BuildMasterTable, SkipsATableWithoutElements) {
    const JsonNode gameMaster = JsonNode::Parse(R"({"gameMaster":{"a":[],"b":"text","c":null,"d":{}}})")["gameMaster"];
    for (const char* name : {"a", "b", "c", "d", "missing"}) {
        EXPECT_FALSE(BuildMasterTable(name, gameMaster).has_value()) << name;
    }
}

TEST(BuildMasterTable, RejectsWhatCannotBeStoredAsItStands) {
    struct Case {
        const char* name;
        std::string table;   // the table's JSON
        const char* reason;  // part of the error text
    };
    // The names and attributes of a valid two-column table without the array brackets, so that a
    // case can append its own rows.
    const std::string head = R"({"a":"id","b":"v"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"INTEGER NOT NULL"})";
    // Rows count from 1 after the two heading objects, so in the case of {"a":1,"b":2},{"a":2} the
    // short one is row 2. The numeric cases sit just past a limit: 2147483648 is one above the
    // largest signed 32-bit number, and 9223372036854775808 one above the largest signed 64-bit
    // number.
    const Case cases[] = {
        {"t", R"([{"a":"id"}])", "no element for the column attributes"},
        {"t", "[" + head + R"(,{"a":1,"b":2,"c":3}])", "row 1 has 3 values for 2 columns"},
        {"t", "[" + head + R"(,{"a":1,"b":2},{"a":2}])", "row 2 has 1 values for 2 columns"},
        {"t", "[" + head + R"(,{"a":1,"b":null}])", "row 1 value 2 is null"},
        {"t", "[" + head + R"(,{"a":1,"b":[2]}])", "row 1 value 2 is array"},
        {"t", "[" + head + R"(,[1,2]])", "row 1 is not an object"},
        {"t", "[" + head + R"(,{"a":1,"b":"abc"}])", "row 1 column \"v\": value \"abc\" is not a whole number"},
        {"t", "[" + head + R"(,{"a":1,"b":2.5}])", "value \"2.5\" is not a whole number"},
        {"t", "[" + head + R"(,{"a":"9223372036854775808","b":1}])", "is not a whole number"},
        {"t", "[" + head + R"(,{"a":1,"b":2147483648}])", "value \"2147483648\" is not a whole number from -2147483648"},
        {"t", R"([{"a":"id","b":"r"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"REAL NOT NULL"},{"a":1,"b":"x"}])", "is not a number"},
        {"t", R"([{"a":"id","b":"v; DROP TABLE x"},{"a":"INTEGER NOT NULL","b":"TEXT NOT NULL"}])", "column name \"v; DROP TABLE x\" is not allowed"},
        {"t", R"([{"a":"id","b":""},{"a":"INTEGER NOT NULL","b":""}])", "column name \"\" is not allowed"},
        {"t", R"([{"a":"id","b":"ID"},{"a":"INTEGER NOT NULL","b":"TEXT NOT NULL"}])", "column \"ID\" appears twice"},
        {"t", R"([{"a":"id"},{"a":"BLOB"}])", "unknown attribute \"BLOB\""},
        {"t", R"([{"a":"id"},{"a":"INTEGER NOT NULL DEFAULT 0); DROP TABLE player_info; --"}])", "unknown attribute"},
        {"t", R"([{"a":"id","b":"x"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"INTEGER PRIMARY KEY NOT NULL"}])", "more than one primary key"},
        {"t", R"([{"a":"id","b":"x"},{"a":"INTEGER NOT NULL"}])", "2 column names but 1 column attributes"},
        {"t", R"([{},{}])", "has no columns"},
        {"t", R"([{"a":null},{"a":"INTEGER NOT NULL"}])", "the column names hold a null"},
        {"t", R"(["id",{"a":"INTEGER NOT NULL"}])", "the column names are not an object"},
        {"t", R"({"a":1})", "is not an array"},
        {"x y", "[" + head + "]", "the table name is not allowed"},
        {"player_info", "[" + head + "]", "is reserved"},
        {"SQLITE_master", "[" + head + "]", "is reserved"},
        // A known table without a column its records read would store fine and cache empty.
        {"push", R"([{"a":"id","b":"title"},{"a":"INTEGER PRIMARY KEY NOT NULL","b":"TEXT NOT NULL"}])",
         "lacks the column \"time\" that its records read"},
        {"box_coin", R"([{"a":"id"},{"a":"INTEGER PRIMARY KEY NOT NULL"}])", "lacks the column \"coin\""},
    };
    for (const Case& c : cases) {
        // Glued together as text, because some tables here have a shape the helper is not meant to
        // build. The name goes in unescaped, so it must not contain quotes or backslashes.
        const std::string document = std::string(R"({"gameMaster":{")") + c.name + "\":" + c.table + "}}";
        const JsonNode gameMaster = JsonNode::Parse(document)["gameMaster"];
        try {
            BuildMasterTable(c.name, gameMaster);
            // Reached whenever nothing was thrown, so quietly returning no value counts as a
            // failure too.
            ADD_FAILURE() << "accepted " << c.table;
        } catch (const MasterDocumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // The table's name must be in every message, since the reason alone does not say which
            // table of the document is at fault.
            EXPECT_NE(std::string(e.what()).find(std::string("table \"") + c.name + "\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quill
