/*
 * Takes table files from tab-separated text to written archives: first the parser alone, then
 * whole folders, then the built command-line tool. An archive is checked by reading it back into
 * column lists, so the writer and the reader have to agree on key, compression and layout. Packs
 * that must fail get their error text compared, and the tests of broken folders work on a copy of
 * the fixture inside a temporary folder. Expected values rest on the contents of that fixture, so
 * a change there changes the numbers here.
 */
#include "master/MasterPack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "master/MasterTableLists.h"
#include "master/VelParseManager.h"
#include "support/TempDir.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Read in place by the tests that leave it alone; a test that breaks or removes tables copies it
// first.
const fs::path kFixture = fs::path(QR_SOURCE_DIR) / "tests/fixtures/master/small";
constexpr uint8_t kKey = 0x5A;

const std::string kHeader = "id\tcoin\tname\trate\nINTEGER PRIMARY KEY NOT NULL\tINTEGER NOT NULL\tTEXT NOT NULL\tREAL NOT NULL\n";

// The tables of one written archive, read back the way the game reads them.
std::map<std::string, MasterTableLists> ReadArchive(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key has to be the one the archives were packed with, or the text does not come back as
    // JSON.
    const VelParseManager manager(kKey, 1 << 20, nullptr);
    const auto data = manager.GetUnzipData(bytes);
    EXPECT_TRUE(data.text.has_value()) << data.error;
    // EXPECT goes on after a failure, and ASSERT cannot be used in a function that returns a
    // value, so a failed read hands the parser an empty object in place of text.
    const JsonNode gameMaster = JsonNode::Parse(data.text.value_or("{}"))["gameMaster"];
    std::map<std::string, MasterTableLists> tables;
    // value() throws when no table is built, so a table that cannot be read back fails the test
    // rather than dropping out of the map.
    for (const auto& [name, table] : gameMaster.Members()) tables[name] = BuildMasterTable(name, gameMaster).value();
    return tables;
}

TEST(MasterTableFile, ReadsNamesAttributesAndTypedRows) {
    const auto read = ParseMasterTableFile("box", kHeader + "1\t100\tA\\tB\\\\\t2.5\r\n\n2\tTrue\t\t-3\n", "box.tsv");
    ASSERT_TRUE(read.value.has_value()) << read.error;
    EXPECT_EQ(read.value->rows, 2u);
    // The table is an array whose first two objects hold the names and the attributes, with the
    // data rows after them. Cells are typed by column: -3 in the REAL column becomes -3.0, True in
    // the INTEGER column becomes true, and the empty TEXT cell stays an empty string.
    EXPECT_EQ(read.value->table.dump(),
              R"([{"id":"id","coin":"coin","name":"name","rate":"rate"},)"
              R"({"id":"INTEGER PRIMARY KEY NOT NULL","coin":"INTEGER NOT NULL","name":"TEXT NOT NULL","rate":"REAL NOT NULL"},)"
              R"({"id":1,"coin":100,"name":"A\tB\\","rate":2.5},{"id":2,"coin":true,"name":"","rate":-3.0}])");
}

TEST(MasterTableFile, NamesTheFileLineRowAndColumnOfABadValue) {
    struct Case {
        const char* table;
        std::string text;
        // Part of the expected message; an empty string marks text that must be accepted.
        const char* error;
    };
    const Case cases[] = {
        {"box", kHeader + "1\t100\tA\t1\n2\tlots\tB\t1\n",
         "box.tsv: line 4 (row 2), column \"coin\" (2): value \"lots\" is not a whole number from -2147483648 to 2147483647 (nor True or False) (column attribute INTEGER NOT NULL)"},
        {"box", kHeader + "1\t100\tA\t1,5\n", "line 3 (row 1), column \"rate\" (4): value \"1,5\" is not a number"},
        {"box", kHeader + "1\t2.0\tA\t1\n", "column \"coin\" (2): value \"2.0\" is not a whole number"},
        {"box", kHeader + "\t100\tA\t1\n", "column \"id\" (1): value \"\" is not a whole number"},
        {"box", kHeader + "1\t100\tA\tinf\n", "value \"inf\" is not a number"},
        {"box", kHeader + "1\t100\tA\n", "box.tsv: line 3: (row 1) has 3 values for 4 columns"},
        {"box", kHeader + "1\t100\tA\\x\t1\n", "line 3: unknown escape \"\\x\""},
        {"box", "id\tcoin\nINTEGER NOT NULL\n", "line 2: 1 column attributes for 2 columns"},
        {"box", "id\tco in\nINTEGER NOT NULL\tINTEGER NOT NULL\n", "line 1: column name \"co in\" is not allowed"},
        {"box", "id\tId\nINTEGER NOT NULL\tINTEGER NOT NULL\n", "line 1: column \"Id\" appears twice"},
        {"box", "id\tc\nINTEGER NOT NULL\tint\n", "line 2: column \"c\" has the unknown attribute \"int\""},
        {"box", "id\nINTEGER PRIMARY KEY NOT NULL\n", ""},  // names and attributes only: fine
        {"box", "id\n", "needs a line of column names and a line of column attributes"},
        {"player_info", "id\nINTEGER NOT NULL\n", "the table name \"player_info\" is reserved"},
        {"box-coin", "id\nINTEGER NOT NULL\n", "the table name \"box-coin\" is not allowed"},
    };
    for (const Case& c : cases) {
        const auto read = ParseMasterTableFile(c.table, c.text, std::string(c.table) + ".tsv");
        // Every string contains the empty string, so the accepted case would pass the search below
        // whatever the message; it needs its own branch.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(read.value.has_value()) << read.error;
            continue;
        }
        EXPECT_FALSE(read.value.has_value()) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(MasterPack, WritesTheArchivesOfAnEnvironmentInTheServedLayout) {
    const TempDir out;
    struct Case {
        const char* env;
        // In the order in which the pack reports its files.
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"prd", {"version_2", "game_new2", "game_old2"}},
        {"dev", {"version", "game_new2", "game_old2"}},
        {"testB", {"version", "game_new", "game_old"}},
    };
    for (const Case& c : cases) {
        // The environments share one output folder; the environment's name in the path keeps their
        // files apart.
        const MasterPackResult result = PackMasterFolder({kFixture, out.Path(), c.env, kKey});
        ASSERT_TRUE(result.ok()) << result.error;
        // Stops the test here on a wrong count, because the loop below indexes three entries.
        ASSERT_EQ(result.value->size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ((*result.value)[i], out.Path() / "master" / c.env / (c.files[i] + ".json.encrypted.zip"));
        }
    }
    const auto version = ReadArchive(out / "master/prd/version_2.json.encrypted.zip");
    EXPECT_EQ(version.size(), 2u);
    // The outer index is the column and the inner list runs over the rows, so this is the third
    // column of a table with a single row.
    EXPECT_EQ(version.at("version_info").MasterFieldDataList[2], (std::vector<std::string>{"3"}));
    EXPECT_TRUE(version.count("released_resource"));

    const auto game = ReadArchive(out / "master/prd/game_new2.json.encrypted.zip");
    EXPECT_EQ(game.size(), 4u);
    EXPECT_EQ(game.at("parameter").MasterFieldDataList[2], (std::vector<std::string>{"1", "2.5", "0.1"}));
    // True, False and 1 sit in one column and keep their own spelling: a boolean is not turned
    // into 1 or 0.
    EXPECT_EQ(game.at("ab_test").MasterFieldDataList[2], (std::vector<std::string>{"True", "False", "1"}));
    // A tab and characters of two and three UTF-8 bytes have to survive the scramble, the zip and
    // the JSON.
    EXPECT_EQ(game.at("word").MasterFieldDataList[2], (std::vector<std::string>{"Quill\trun", "caf\xC3\xA9 \xE3\x81\x82"}));
    // A table without data rows is still packed, with its four columns.
    EXPECT_EQ(game.at("push").RowCount(), 0u);
    EXPECT_EQ(game.at("push").MasterColumnNameList.size(), 4u);
    const auto old = ReadArchive(out / "master/prd/game_old2.json.encrypted.zip");
    EXPECT_EQ(old.at("word").MasterFieldDataList, game.at("word").MasterFieldDataList);
}

// The steps share one input folder and build on each other: each fault is removed or overwritten
// before the next one is tested, so their order matters.
TEST(MasterPack, WritesNothingWhenATableIsRejected) {
    const TempDir dir;
    fs::copy(kFixture, dir / "in");
    dir.Write("in/skin.tsv", "id\tcoin\nINTEGER PRIMARY KEY NOT NULL\tINTEGER NOT NULL\n1\tfree\n");
    const MasterPackResult result = PackMasterFolder({dir / "in", dir / "out", "prd", kKey});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("skin.tsv: line 3 (row 1), column \"coin\" (2)"), std::string::npos) << result.error;
    // Even the output folder is absent, so tables are checked before anything is created.
    EXPECT_FALSE(fs::exists(dir / "out"));

    fs::remove(dir / "in/skin.tsv");
    // The only row has id 2. The table is well formed, but the pack insists on a row with id 1.
    dir.Write("in/version_info.tsv", "id\tgame_version\nINTEGER PRIMARY KEY NOT NULL\tINTEGER NOT NULL\n2\t1\n");
    EXPECT_NE(PackMasterFolder({dir / "in", dir / "out", "prd", kKey}).error.find("needs the row with id 1"), std::string::npos);
    fs::remove(dir / "in/version_info.tsv");
    EXPECT_NE(PackMasterFolder({dir / "in", dir / "out", "prd", kKey}).error.find("version_info.tsv: missing"), std::string::npos);
    // The environment becomes a folder name under master/, so "../prd" would lead to out/prd,
    // outside it.
    EXPECT_NE(PackMasterFolder({kFixture, dir / "out", "../prd", kKey}).error.find("not allowed"), std::string::npos);
    // A table whose records need a column it lacks would be stored and then read as empty.
    fs::copy(kFixture / "version_info.tsv", dir / "in/version_info.tsv");
    dir.Write("in/word.tsv", "id\tkeyword\nINTEGER PRIMARY KEY NOT NULL\tTEXT NOT NULL\n1\ttitle\n");
    dir.Write("in/push.tsv", "id\ttitle\tdesc\nINTEGER PRIMARY KEY NOT NULL\tTEXT NOT NULL\tTEXT NOT NULL\n1\ta\tb\n");
    // Compared as a whole, which also pins the file named: push.tsv is reported, although word.tsv
    // was cut down too.
    EXPECT_EQ(PackMasterFolder({dir / "in", dir / "out", "prd", kKey}).error,
              (dir / "in/push.tsv").string() + ": lacks the column \"time\" that its records read");
    // Holds for all the failed packs above, since each was given this same output folder.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(MasterPack, AnEnvironmentsOverlayReplacesItsTablesByName) {
    const TempDir dir;
    dir.Write("testA/ab_test.tsv", "id\tkeyword\tis_test_and\nINTEGER PRIMARY KEY NOT NULL\tTEXT NOT NULL\tINTEGER NOT NULL\n"
                                   "1\ttest_half_time\tTrue\n");
    dir.Write("testA/box_coin.tsv", "id\tcoin\nINTEGER PRIMARY KEY NOT NULL\tINTEGER NOT NULL\n1\t50\n");
    // Reused by the failing packs further down, which change only the overlay.
    MasterPackOptions options{kFixture, dir / "out", "testA", kKey};
    options.overlay = dir / "testA";
    const MasterPackResult result = PackMasterFolder(options);
    ASSERT_TRUE(result.ok()) << result.error;
    const auto game = ReadArchive(dir / "out/master/testA/game_new.json.encrypted.zip");
    EXPECT_EQ(game.size(), 5u);  // the four game tables of the fixture, one of them replaced, and one added
    // The fixture's ab_test has three rows, and one is left here: an overlay replaces the whole
    // table and does not merge rows.
    EXPECT_EQ(game.at("ab_test").MasterFieldDataList[1], (std::vector<std::string>{"test_half_time"}));
    EXPECT_EQ(game.at("box_coin").MasterFieldDataList[1], (std::vector<std::string>{"50"}));
    EXPECT_EQ(game.at("parameter").RowCount(), 3u);  // untouched

    // Overlay tables pass the same checks as the base tables; x is no whole number for the id
    // column.
    dir.Write("bad/word.tsv", "id\nINTEGER PRIMARY KEY NOT NULL\nx\n");
    options.overlay = dir / "bad";
    EXPECT_NE(PackMasterFolder(options).error.find("word.tsv: line 3 (row 1)"), std::string::npos);
    options.overlay = dir / "missing";
    EXPECT_NE(PackMasterFolder(options).error.find("missing: not a folder"), std::string::npos);
}

TEST(MasterPack, TheCommandReportsTheRejectedTableAndFails) {
    // Without the variable the tool is looked for under build in the working directory, and the
    // test is skipped when it is not there.
    const char* buildDir = std::getenv("QR_BUILD_DIR");
    const fs::path tool = fs::path(buildDir ? buildDir : "build") / "masterpack";
    if (!fs::exists(tool)) GTEST_SKIP() << "masterpack not built at " << tool;
    const TempDir dir;
    fs::copy(kFixture, dir / "in");
    dir.Write("in/parameter.tsv", "id\tnumber_and\nINTEGER PRIMARY KEY NOT NULL\tREAL NOT NULL\n1\tmany\n");
    // Joins the error stream to the output so that messages can be searched. Text is appended,
    // hence the clear() between runs.
    const auto run = [&](const std::string& args, std::string& output) {
        FILE* pipe = popen((tool.string() + " " + args + " 2>&1").c_str(), "r");
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // pclose waits for the command and returns its wait status, from which the exit code has
        // to be extracted.
        return WEXITSTATUS(pclose(pipe));
    };
    std::string output;
    EXPECT_EQ(run("--in " + (dir / "in").string() + " --out " + (dir / "out").string(), output), 1);
    EXPECT_NE(output.find("parameter.tsv: line 3 (row 1), column \"number_and\" (2): value \"many\" is not a number"),
              std::string::npos) << output;
    output.clear();
    // The pack succeeds without parameter.tsv: unlike version_info, that table may be absent.
    fs::remove(dir / "in/parameter.tsv");
    EXPECT_EQ(run("--in " + (dir / "in").string() + " --out " + (dir / "out").string() + " --env stg", output), 0) << output;
    EXPECT_TRUE(fs::exists(dir / "out/master/stg/version_2.json.encrypted.zip")) << output;
    output.clear();
    // No --out is given. Wrong usage has an exit code of its own, apart from the 1 for a rejected
    // table.
    EXPECT_EQ(run("--in x", output), 64);
    EXPECT_NE(output.find("usage: masterpack"), std::string::npos);
}

}  // namespace
}  // namespace quill
