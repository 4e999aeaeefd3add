/*
 * Takes master documents from scrambled archive to stored tables and checks what the parse manager
 * leaves behind. GetUnzipData turns archive bytes into text or an error; StartParseData takes the
 * text, and its work happens in the ticks that follow, after which exactly one of the two
 * callbacks must have come. The store is the shared state: the tests read back which inserts
 * reached it, what it still holds and, when its writes are made to fail, whether it is back where
 * it was.
 */
#include "master/VelParseManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "master/MasterPack.h"
#include "master/MasterTableFile.h"
#include "master/MemoryMasterTableStore.h"
#include "support/MasterArchives.h"

namespace quill {
namespace {

using testing::MasterDocument;
using testing::MasterTable;
using testing::ScrambledArchive;
using testing::TickUntilIdle;

constexpr uint8_t kKey = 0x5A;

// A memory store that remembers the inserts that reached it, in order.
struct RecordingStore : MemoryMasterTableStore {
    std::vector<std::string> inserted;
    // Indexed by insert, then column, then row: fields[0][2] holds the third column of the first
    // table written, one string per row.
    std::vector<FieldData> fields;
    int InsertData(const std::string& table, const StringList& attributes, const StringList& names,
                   const FieldData& data) override {
        // Recorded before the base class runs, so an insert that then fails is still listed.
        inserted.push_back(table);
        fields.push_back(data);
        return MemoryMasterTableStore::InsertData(table, attributes, names, data);
    }
};

// A parse manager over a recording store, and the outcome of one parse.
struct Parse {
    // Declared before the manager, which keeps a pointer to it: members are built in this order
    // and destroyed in reverse, so the store outlives its user.
    RecordingStore store;
    int done = 0;
    int failed = 0;
    std::string why;
    VelParseManager manager{kKey, 1 << 20, &store};

    // Starts one parse and ticks it to the end. A success counts only when the callback names the
    // requested type; with another type `done` stays 0 and the final sum check fails.
    void Run(const std::string& document, DownloadTypes type = DownloadTypes::Game) {
        manager.StartParseData(
            type, document, [this, type](DownloadTypes t) { done += t == type; },
            [this](const std::string& w) {
                ++failed;
                why = w;
            });
        EXPECT_EQ(done + failed, 0) << "called back before the first tick";
        TickUntilIdle(manager);
        // Exactly one callback, once: silence would give 0, and a success followed by a failure
        // would give 2.
        EXPECT_EQ(done + failed, 1);
    }
    const std::vector<std::string>& WrittenNames() const { return store.inserted; }
};

const auto kWord = MasterTable({"id", "keyword", "text"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL"},
                               {{1, "title", "Quillrun"}, {2, "start", "Tap"}});
const auto kBox = MasterTable({"id", "coin"}, {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL"}, {{1, 100}});

TEST(VelParseManager, UnpacksAndUnscramblesTheFirstEntry) {
    const std::string document = MasterDocument({{"word", kWord}});
    Parse parse;
    const auto data = parse.manager.GetUnzipData(ScrambledArchive(document, kKey));
    EXPECT_EQ(data.text, document) << data.error;
    // With another key the text comes out, but it is no longer the document.
    VelParseManager other(0x21, 1 << 20, nullptr);
    const auto wrong = other.GetUnzipData(ScrambledArchive(document, kKey));
    // Stops the test here if there is no text, because the next line dereferences the optional.
    ASSERT_TRUE(wrong.text.has_value());
    EXPECT_NE(*wrong.text, document);
}

TEST(VelParseManager, RefusesArchivesThatCannotBeRead) {
    const std::vector<uint8_t> emptyArchive = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The byte 0xFF cannot occur in UTF-8, so this entry has to be refused for its content
    // although its archive can be read.
    const std::string notUtf8 = "\xFF\xFE";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each reason is a fragment to be found in the error. The oversized entry is one byte above
    // the manager's limit: 1,048,577 spaces against 1 << 20 = 1,048,576.
    const Case cases[] = {
        {"no entries", emptyArchive, "no entries"},
        {"not a zip", {'n', 'o', 'p', 'e'}, "not a ZIP"},
        {"oversized", ZipSingleEntry("m.json", std::string((1 << 20) + 1, ' ')).value(), "limit"},
        {"not UTF-8", ZipSingleEntry("m.json", notUtf8).value(), "not UTF-8"},
    };
    Parse parse;
    for (const Case& c : cases) {
        const auto data = parse.manager.GetUnzipData(c.bytes);
        EXPECT_FALSE(data.text.has_value()) << c.name;
        EXPECT_NE(data.error.find(c.reason), std::string::npos) << c.name << ": " << data.error;
    }
}

TEST(VelParseManager, StoresEveryTableInDocumentOrderAndSkipsEmptyOnes) {
    Parse parse;
    parse.Run(MasterDocument({{"word", kWord}, {"parameter", nlohmann::ordered_json::array()}, {"box_coin", kBox}}),
              DownloadTypes::Version);
    EXPECT_EQ(parse.done, 1);
    // "parameter" is an empty array and leaves no insert, while the tables on both sides of it
    // keep their order.
    EXPECT_EQ(parse.WrittenNames(), (std::vector<std::string>{"word", "box_coin"}));
    EXPECT_EQ(parse.store.fields[0][2], (std::vector<std::string>{"Quillrun", "Tap"}));
    // Two rows, not four: the column names and column types that lead each table in the document
    // are not stored as data.
    EXPECT_EQ(parse.store.GetAllData("word").Rows.size(), 2u);
}

TEST(VelParseManager, LetsALaterTableOfTheSameNameReplaceTheEarlierOne) {
    const std::string document = R"({"gameMaster":{"boxes":[{"a":"id"},{"a":"INTEGER NOT NULL"},{"a":1}],
        "word":[{"a":"id"},{"a":"INTEGER NOT NULL"},{"a":5}],
        "boxes":[{"a":"id"},{"a":"INTEGER NOT NULL"},{"a":2},{"a":3}]}})";
    Parse parse;
    parse.Run(document);
    ASSERT_EQ(parse.done, 1) << parse.why;
    // The repeated name is written once, at the place of its first appearance but with the rows of
    // its last: "boxes" still comes before "word", yet holds 2 and 3 instead of 1.
    ASSERT_EQ(parse.WrittenNames(), (std::vector<std::string>{"boxes", "word"}));
    EXPECT_EQ(parse.store.fields[0][0], (std::vector<std::string>{"2", "3"}));
}

TEST(VelParseManager, StoresNothingOfAMalformedDocument) {
    // These two valid tables stand in front of the broken one in the last two cases. Writing
    // tables while reading them would store both before the error shows, so the whole document has
    // to be checked before the first write.
    const std::string goodTables = R"("word":)" + kWord.dump() + R"(,"box_coin":)" + kBox.dump();
    struct Case {
        const char* name;
        std::string document;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", "{\"gameMaster\":", "not valid JSON"},
        {"empty text", "", "not valid JSON"},
        {"no gameMaster", R"({"master":{}})", "no \"gameMaster\""},
        {"gameMaster not an object", R"({"gameMaster":[1]})", "not an object"},
        {"root not an object", R"([{"gameMaster":{}}])", "not a JSON object"},
        {"bad table after good ones", "{\"gameMaster\":{" + goodTables + R"(,"push":[{"a":"id"}]}})", "table \"push\""},
        {"null in the last row", "{\"gameMaster\":{" + goodTables + R"(,"notes":[{"a":"id"},{"a":"TEXT NOT NULL"},{"a":null}]}})", "null"},
    };
    for (const Case& c : cases) {
        // A new store and new counters for each case, so nothing from an earlier document can
        // satisfy or spoil the checks.
        Parse parse;
        parse.Run(c.document);
        EXPECT_EQ(parse.failed, 1) << c.name;
        EXPECT_EQ(parse.done, 0) << c.name;
        EXPECT_TRUE(parse.WrittenNames().empty()) << c.name;
        EXPECT_TRUE(parse.store.TableNames().empty()) << c.name;
        EXPECT_NE(parse.why.find(c.reason), std::string::npos) << c.name << ": " << parse.why;
    }
}

TEST(VelParseManager, ReportsAStorageErrorAsAFailureAndKeepsNothingOfTheArchive) {
    Parse parse;
    parse.store.FailWritesAfter(1);  // the first create works, its insert fails
    parse.Run(MasterDocument({{"word", kWord}, {"box_coin", kBox}}));
    EXPECT_EQ(parse.failed, 1);
    EXPECT_EQ(parse.done, 0);
    // "word" is listed because the recorder notes an insert before it fails.
    EXPECT_EQ(parse.WrittenNames(), (std::vector<std::string>{"word"}));  // stops at the first error
    EXPECT_NE(parse.why.find("\"word\" could not be stored"), std::string::npos) << parse.why;
    EXPECT_TRUE(parse.store.TableNames().empty());  // the created "word" went back with the rest
}

// The default game tables, each without its last row when `trimmed` (an update that differs).
std::string DefaultGameDocument(bool trimmed) {
    std::vector<MasterTableFile> tables;
    // Looks at this folder only; files in its subfolders are not read.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QR_SOURCE_DIR) / "content/master")) {
        if (entry.path().extension() != ".tsv") continue;
        MasterTableFileRead read = ReadMasterTableFile(entry.path());
        // The ASSERT macros need a function that returns void, so a bad file is reported here and
        // then skipped by the next line.
        EXPECT_TRUE(read.ok()) << read.error;
        if (!read.ok() || IsVersionArchiveTable(read.value->name)) continue;
        // The first two elements are column names and types, so a size above 3 means at least two
        // rows: four elements become three, and a table with a single row keeps it.
        if (trimmed && read.value->table.size() > 3) read.value->table.erase(read.value->table.size() - 1);
        tables.push_back(std::move(*read.value));
    }
    return MasterDocumentText(tables);
}

// A store that fails its Nth write, for every N that a default game load makes: afterwards every
// table of the previous load is there, row for row; past the last N the update goes through.
TEST(VelParseManager, AStoreFailingAtAnyWriteKeepsEveryTableOfThePreviousLoad) {
    Parse first;
    first.Run(DefaultGameDocument(false));
    ASSERT_EQ(first.done, 1) << first.why;
    // Copies only the base part of the recording store. Each round below starts from a fresh copy
    // of this, so a failed round cannot affect the next.
    const MemoryMasterTableStore loaded = first.store;
    const std::vector<std::string> names = loaded.TableNames();
    ASSERT_GE(names.size(), 24u);
    const std::string update = DefaultGameDocument(true);

    size_t failures = 0;
    // Has no end condition: the loop leaves on the first update that succeeds, or when an ASSERT
    // fails.
    for (size_t n = 0;; ++n) {
        SCOPED_TRACE("failing write " + std::to_string(n));
        MemoryMasterTableStore store = loaded;
        // The limit counts from the store's first write, so the writes of the previous load are
        // added. With n = 0 the very first write of the update fails.
        store.FailWritesAfter(store.WriteCount() + n);
        VelParseManager manager(kKey, 1 << 20, &store);
        bool done = false;
        bool failed = false;
        manager.StartParseData(DownloadTypes::Game, update, [&](DownloadTypes) { done = true; },
                               [&](const std::string&) { failed = true; });
        TickUntilIdle(manager);
        ASSERT_NE(done, failed);
        if (done) break;
        ++failures;
        // Names first, then columns, row counts and values. A trimmed table left over from the
        // failed update would show up as one row short.
        ASSERT_EQ(store.TableNames(), names);
        for (const std::string& name : names) {
            MemoryMasterTableStore previous = loaded;
            const DataTable now = store.GetAllData(name);
            const DataTable before = previous.GetAllData(name);
            ASSERT_EQ(now.Columns, before.Columns) << name;
            ASSERT_EQ(now.Rows.size(), before.Rows.size()) << name;
            for (size_t r = 0; r < now.Rows.size(); ++r) ASSERT_EQ(now.Rows[r].Values(), before.Rows[r].Values()) << name;
        }
    }
    // With 24 tables this asks for at least 72 failed rounds, so an update that succeeded too
    // early does not pass.
    EXPECT_GE(failures, names.size() * 3);  // a drop, a create and an insert per table
}

// A "gameMaster" without tables is a success with nothing to do, unlike a document that lacks the
// key.
TEST(VelParseManager, CompletesAnEmptyGameMasterWithoutStoring) {
    Parse parse;
    parse.Run(R"({"gameMaster":{}})");
    EXPECT_EQ(parse.done, 1);
    EXPECT_TRUE(parse.WrittenNames().empty());
}

}  // namespace
}  // namespace quill
