/*
 * Runs the master lint in three ways: on tables in memory, on a folder with environments, and as
 * the masterlint program. The in-memory cases load the default tables, damage one thing and look
 * for the problem text it should cause, while the folder and program tests work on a temporary
 * copy of the content. RoomyAssets stands in for the course templates in the in-process tests, so
 * a case can change what a course offers without any asset file. The unchanged tables must give no
 * problem at all, which is what lets a found problem be put down to the damage.
 */
#include "master/lint/MasterLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "master/MasterPack.h"
#include "support/TempDir.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(QR_SOURCE_DIR) / "content/master";

// Every course of the default tables has room for 6 chasers and 10 escapers, 12 item spawn
// points, a key point and half-time points; every template loads.
MasterLintAssets RoomyAssets(std::map<std::string, CourseFacts> overrides = {}) {
    MasterLintAssets assets;
    // Holds its own copy of the overrides, since the returned assets are used after this
    // function's parameter is gone.
    assets.course = [overrides](const std::string& name) {
        const auto it = overrides.find(name);
        // The values are the load problem (empty when the course loads), then chaser, escaper,
        // item, key and half-time points. A course named in `overrides` replaces the whole set,
        // not single numbers.
        return it != overrides.end() ? it->second : CourseFacts{"", 6, 10, 12, 2, 6};
    };
    assets.templateProblem = [](const std::string&) { return std::string(); };
    return assets;
}

std::vector<MasterTableFile> DefaultTables() {
    std::string error;
    auto tables = ReadMasterFolder(kContent, {}, error);
    EXPECT_TRUE(tables.has_value()) << error;
    // On a read error the test is already marked as failed and goes on with no tables instead of
    // reading an empty optional.
    return tables.value_or(std::vector<MasterTableFile>{});
}

// The reference points into `tables`, so it holds only until a table is added or removed.
nlohmann::ordered_json& Table(std::vector<MasterTableFile>& tables, const std::string& name) {
    const auto it = std::find_if(tables.begin(), tables.end(), [&](const MasterTableFile& t) { return t.name == name; });
    EXPECT_NE(it, tables.end()) << name;
    return it->table;
}

// The row object of a table with the given id (the table's first column).
nlohmann::ordered_json& Row(std::vector<MasterTableFile>& tables, const std::string& name, int id) {
    nlohmann::ordered_json& table = Table(tables, name);
    // Elements 0 and 1 hold the column names and types; the rows begin at 2.
    for (size_t i = 2; i < table.size(); ++i) {
        // begin() is the first column only because ordered_json keeps the order of insertion;
        // plain nlohmann::json would sort the columns by name.
        if (table[i].begin().value() == id) return table[i];
    }
    ADD_FAILURE() << name << " has no row " << id;
    // The caller needs some row to refer to; the failure is already recorded.
    return table[2];
}

void EraseRowWhere(std::vector<MasterTableFile>& tables, const std::string& name, const std::string& column,
                   const nlohmann::ordered_json& value) {
    nlohmann::ordered_json& table = Table(tables, name);
    for (size_t i = 2; i < table.size(); ++i) {
        if (table[i][column] == value) {
            // Removes the first match only and returns at once, because the erase moves the later
            // rows down by one.
            table.erase(i);
            return;
        }
    }
    ADD_FAILURE() << name << " has no row with " << column << " = " << value;
}

std::vector<std::string> Texts(const std::vector<LintProblem>& problems) {
    std::vector<std::string> texts;
    for (const LintProblem& p : problems) texts.push_back(p.Text());
    return texts;
}

TEST(MasterLint, TheDefaultTablesMakeAGame) {
    // Compared with an empty list rather than asked whether it is empty, so a failure prints the
    // problems found.
    EXPECT_EQ(Texts(LintMasterTables(DefaultTables(), RoomyAssets())), std::vector<std::string>{});
}

TEST(MasterLint, NamesTheTableRowAndRuleOfEveryBrokenRule) {
    using Tables = std::vector<MasterTableFile>;
    // `breakIt` damages the tables and `courses` replaces the facts of named courses; a case that
    // needs only the latter has an empty `breakIt`. `problem` is the start of the expected text,
    // so it may stop before the details.
    struct Case {
        const char* what;
        std::function<void(Tables&)> breakIt;
        std::string problem;
        std::map<std::string, CourseFacts> courses = {};
    };
    // The expected numbers follow from the default tables, so editing those can mean editing
    // these. Course 1 has a line-up of 1 chaser and 3 escapers: 2 escaper points are too few for
    // it, and without appearance row 1 the count is 0 and 3. A stage renumbered from 70 to 72 is
    // reported under its new id, together with the number 70 that was expected in its place.
    const Case cases[] = {
        {"a stage on a course that does not exist", [](Tables& t) { Row(t, "stage_order", 5)["stage_id_and"] = 99; },
         "stage_order, id 5: course exists: stage_id_and 99 is not in parkour_stage"},
        {"a course too small for its line-up", [](Tables&) {},
         "stage_order, id 1: enough spawn points for the line-up: course 1 \"Course01_FirstSteps\" has 1 chaser and 2 "
         "escaper spawn points for a line-up of 1 and 3",
         {{"Course01_FirstSteps", CourseFacts{"", 1, 2, 12, 1, 1}}}},
        {"a course that does not load", [](Tables&) {},
         "parkour_stage, id 2: course template loads: \"Course02_Hurdles\": no asset",
         {{"Course02_Hurdles", CourseFacts{"no asset", 0, 0, 0, 0, 0}}}},
        {"fewer item spawn points than field coins", [](Tables&) {},
         "parkour_stage, id 3: enough item spawn points: \"Course03_ClimbYard\" has 4 item spawn points for field_item_count 10",
         {{"Course03_ClimbYard", CourseFacts{"", 6, 10, 4, 1, 1}}}},
        {"a key stage on a course without key points", [](Tables&) {},
         "parkour_stage, id 1: key spawn point", {{"Course01_FirstSteps", CourseFacts{"", 6, 10, 12, 0, 1}}}},
        {"a line-up without chasers", [](Tables& t) { EraseRowWhere(t, "parkour_npc_appear", "id", 1); },
         "stage_order, id 1: line-up has both sides: course 1 \"Course01_FirstSteps\" has 0 chaser and 3 escaper slots"},
        {"an NPC without its chase record", [](Tables& t) { Row(t, "parkour_npc", 4)["chase_id"] = 40; },
         "parkour_npc, id 4: chase record exists: chase_id 40 is not in parkour_npc_chase"},
        {"an NPC without its escape record", [](Tables& t) { EraseRowWhere(t, "parkour_npc_escape", "id", 2); },
         "parkour_npc, id 2: escape record exists: escape_id 2 is not in parkour_npc_escape"},
        {"a line-up naming an unknown NPC", [](Tables& t) { Row(t, "parkour_npc_appear", 3)["npc_id"] = 77; },
         "parkour_npc_appear, id 3: NPC exists: npc_id 77 is not in parkour_npc"},
        {"too few names for the largest round",
         [](Tables& t) {
             nlohmann::ordered_json& names = Table(t, "parkour_npc_name");
             // Keeps 12 elements: the two leading ones and 10 names, one fewer than the 11 NPCs of
             // course 13.
             names.erase(names.begin() + 12, names.end());
         },
         "parkour_npc_name: names cover the largest round: 10 names for the 11 NPCs of course 13"},
        {"a name twice", [](Tables& t) { Row(t, "parkour_npc_name", 9)["npc_name"] = "Ava"; },
         "parkour_npc_name, id 9: name once: \"Ava\" is already the name of id 1"},
        {"a parameter the game reads is missing", [](Tables& t) { EraseRowWhere(t, "parameter", "keyword", "vault_time"); },
         "parameter: parameter present: \"vault_time\" is read by the game and missing"},
        {"a parameter twice", [](Tables& t) { Row(t, "parameter", 2)["keyword"] = "half_time_count_down_time"; },
         "parameter, id 2: keyword once: \"half_time_count_down_time\" is already the keyword of id 1"},
        {"a word the game reads is missing", [](Tables& t) { EraseRowWhere(t, "word", "keyword", "chase_desc"); },
         "word: word present: \"chase_desc\" is read by the game and missing"},
        {"a colour word that is no colour", [](Tables& t) { Row(t, "word", 3)["text"] = "golden"; },
         "word, id 3: colour code parses: player_name_color_code \"golden\" is not a colour code"},
        {"an A/B flag missing", [](Tables& t) { EraseRowWhere(t, "ab_test", "keyword", "test_half_time"); },
         "ab_test: flag present: \"test_half_time\" is read by the game and missing"},
        {"half-time ids with a semicolon", [](Tables& t) { Row(t, "stage_order", 7)["half_time_gimmick_ids_and"] = "1;2"; },
         "stage_order, id 7: half-time gimmick ids parse: \"1;2\" is not two gimmick ids separated by one comma"},
        {"half-time ids with a word", [](Tables& t) { Row(t, "stage_order", 7)["half_time_gimmick_ids_and"] = "1,two"; },
         "stage_order, id 7: half-time gimmick ids parse: \"two\" in \"1,two\" is not a whole number"},
        {"half-time ids of an unknown gimmick", [](Tables& t) { Row(t, "stage_order", 7)["half_time_gimmick_ids_and"] = "1,9"; },
         "stage_order, id 7: half-time gimmick ids parse: gimmick 9 of \"1,9\" is not in parkour_gimmick"},
        {"a gap in the stage numbers", [](Tables& t) { Row(t, "stage_order", 70)["id"] = 72; },
         "stage_order, id 72: stage numbers run 1, 2, 3, ...: expected stage number 70 here"},
        {"a column the game needs is missing",
         [](Tables& t) {
             // Goes through the name and type elements as well as the rows, so the column is gone
             // from the table and not merely empty in its rows.
             for (auto& row : Table(t, "stage_order")) row.erase("limit_time_and");
         },
         "stage_order: table stores: table \"stage_order\": lacks the column \"limit_time_and\" that its records read"},
        {"a gimmick that no item shows", [](Tables& t) { Row(t, "parkour_gimmick", 1)["gimmick_name"] = "JumpPad"; },
         "parkour_gimmick, id 1: gimmick names an item type: \"JumpPad\" is none of"},
        {"no default gimmick", [](Tables& t) { Row(t, "parkour_gimmick", 1)["is_default_and"] = false; },
         "parkour_gimmick: one default gimmick"},
        {"a season colour that is no colour", [](Tables& t) { Row(t, "parkour_season", 2)["season_wall_color"] = "#12345"; },
         "parkour_season, id 2: colour code parses: season_wall_color \"#12345\" is not a colour code"},
        {"a default skin that is an item", [](Tables& t) { Row(t, "parameter", 101)["number_and"] = 101; },
         "skin: default skin exists: parameter default_skin_id = 101 names no normal skin"},
        {"a cheaper higher level", [](Tables& t) { Row(t, "power_enhance", 5)["cost"] = 10; },
         "power_enhance, id 5: cost not falling"},
        {"a missing table", [](Tables& t) {
             t.erase(std::find_if(t.begin(), t.end(), [](const MasterTableFile& f) { return f.name == "box_coin"; }));
         },
         "box_coin: table present: the game reads this table and it is missing"},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, so the damage of one does not carry over into the next.
        Tables tables = DefaultTables();
        c.breakIt(tables);
        const std::vector<std::string> texts = Texts(LintMasterTables(tables, RoomyAssets(c.courses)));
        // rfind from position 0 can match only at the start, which makes this a prefix test. One
        // match is enough, since a single change may break several rules.
        const bool found = std::any_of(texts.begin(), texts.end(),
                                       [&](const std::string& t) { return t.rfind(c.problem, 0) == 0; });
        EXPECT_TRUE(found) << c.what << ": expected a problem starting with\n  " << c.problem << "\ngot\n  "
                           << ::testing::PrintToString(texts);
    }
}

TEST(MasterLint, ChecksEveryEnvironmentWithItsOwnTables) {
    const testing::TempDir dir;
    // Works on a copy, so an environment can be added without touching the source tree.
    fs::copy(kContent, dir.Path(), fs::copy_options::recursive);
    // The environment's table takes the place of the common one as a whole and is not merged with
    // it: with only "escape_desc" in it, testZ lacks "chase_desc" even though the common word
    // table has it.
    dir.Write("env/testZ/word.tsv", "id\tkeyword\ttext\nINTEGER PRIMARY KEY NOT NULL\tTEXT NOT NULL\tTEXT NOT NULL\n1\tescape_desc\tRun!\n");
    const auto results = LintMasterFolder(dir.Path(), RoomyAssets());
    // Must hold before front() is used, which needs a list that is not empty.
    ASSERT_GE(results.size(), 3u);
    EXPECT_EQ(results.front().env, "prd");
    // The common tables stay without problems, so the short word table counts for testZ alone.
    EXPECT_TRUE(results.front().ok()) << ::testing::PrintToString(Texts(results.front().problems));
    const auto testZ = std::find_if(results.begin(), results.end(), [](const EnvironmentLint& e) { return e.env == "testZ"; });
    ASSERT_NE(testZ, results.end());
    const auto texts = Texts(testZ->problems);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "word: word present: \"chase_desc\" is read by the game and missing"),
              texts.end()) << ::testing::PrintToString(texts);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Runs the masterlint program; its exit status, its output in `output`.
int RunMasterLint(const std::string& args, std::string& output) {
    // Without QR_BUILD_DIR the program is looked for in "build", relative to the working
    // directory.
    const char* buildDir = std::getenv("QR_BUILD_DIR");
    const fs::path tool = fs::path(buildDir ? buildDir : "build") / "masterlint";
    // 2>&1 puts the error stream into the same pipe, so messages written there reach `output` too.
    FILE* pipe = popen((tool.string() + " " + args + " 2>&1").c_str(), "r");
    // Matches neither status the tests expect, 1 or 64, so a pipe that cannot be opened fails the
    // check.
    if (pipe == nullptr) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the program and returns its wait status, from which the macro takes the
    // exit code. The loop above has read to the end by then, so the program is not cut off while
    // writing.
    return WEXITSTATUS(pclose(pipe));
}

TEST(MasterLintCommand, ListsEveryProblemWithItsEnvironmentAndFails) {
    const testing::TempDir dir;
    fs::copy(kContent, dir / "master", fs::copy_options::recursive);
    std::string stageOrder;
    {
        // The inner block closes the file before the test writes it again.
        std::ifstream in(dir / "master/stage_order.tsv");
        stageOrder.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Stage 5 is the sixth line: its course (third cell) becomes 99.
    size_t line = 0;
    // Six line breaks are passed: column names, column types and stages 1 to 4. That leaves `line`
    // at the first character of stage 5's row.
    for (int i = 0; i < 6; ++i) line = stageOrder.find('\n', line) + 1;
    // The inner find gives the tab after the first cell, the outer one the tab after the second;
    // one further is where the third cell begins.
    const size_t cell = stageOrder.find('\t', stageOrder.find('\t', line) + 1) + 1;
    // Replaces the text up to the next tab and leaves the tab itself, so the row keeps its number
    // of cells whatever the length of the old value.
    stageOrder.replace(cell, stageOrder.find('\t', cell) - cell, "99");
    dir.Write("master/stage_order.tsv", stageOrder);
    std::string output;
    // Status 1 means that problems were found. The output is searched for single lines, so other
    // problems may stand beside them.
    EXPECT_EQ(RunMasterLint("--in " + (dir / "master").string() + " --assets " + (dir / "assets").string(), output), 1);
    EXPECT_NE(output.find("masterlint: [prd] stage_order, id 5: course exists: stage_id_and 99 is not in parkour_stage"),
              std::string::npos) << output;
    // Only the common stage_order was changed, so testA reports the same row because it uses that
    // table too.
    EXPECT_NE(output.find("masterlint: [testA] stage_order, id 5: course exists"), std::string::npos) << output;
    // RunMasterLint appends, so the first run's text has to go before the usage message is looked
    // for.
    output.clear();
    // An option without its value is a usage error, and its own status sets it apart from the 1
    // for problems in the tables.
    EXPECT_EQ(RunMasterLint("--in", output), 64);
    EXPECT_NE(output.find("usage: masterlint"), std::string::npos) << output;
}

}  // namespace
}  // namespace quill
