// A master update killed at any moment leaves every table of an archive as one load stored it:
// a child process stores the default game tables, in two versions by turns, into the encrypted
// database; the test kills it with SIGKILL at random moments and then reads the tables the way
// the next start does. Never a table missing, never tables of two versions side by side.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "master/BaseDaoMasterTableStore.h"
#include "master/MasterPack.h"
#include "master/MasterTableFile.h"
#include "master/MasterTableLists.h"
#include "storage/StorageTestSupport.h"

namespace quill {
namespace {

constexpr int kKills = 20;

// The default game tables as the parse builds them; each without its last row when `trimmed`.
std::vector<MasterTableLists> DefaultGameTables(bool trimmed) {
    std::vector<MasterTableFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QR_SOURCE_DIR) / "content/master")) {
        if (entry.path().extension() != ".tsv") continue;
        MasterTableFileRead read = ReadMasterTableFile(entry.path());
        if (!read.ok() || IsVersionArchiveTable(read.value->name)) continue;
        if (trimmed && read.value->table.size() > 3) read.value->table.erase(read.value->table.size() - 1);
        files.push_back(std::move(*read.value));
    }
    const JsonNode gameMaster = JsonNode::Parse(MasterDocumentText(files))["gameMaster"];
    std::vector<MasterTableLists> tables;
    for (const MasterTableFile& file : files) tables.push_back(*BuildMasterTable(file.name, gameMaster));
    return tables;
}

// The child: stores the two versions by turns for ever.
[[noreturn]] void StoreForever(const std::vector<MasterTableLists> (&versions)[2]) {
    BaseDaoMasterTableStore store;
    for (int turn = 0;; ++turn) {
        if (store.ReplaceTables(versions[turn % 2]) != 0) _exit(4);
    }
}

using MasterDurabilityTest = test::StorageTest;

TEST_F(MasterDurabilityTest, AMasterUpdateKilledAtAnyMomentLeavesOneWholeVersionOfEveryTable) {
    const std::vector<MasterTableLists> versions[2] = {DefaultGameTables(false), DefaultGameTables(true)};
    {
        BaseDaoMasterTableStore first;
        ASSERT_EQ(first.ReplaceTables(versions[0]), 0) << first.LastError();
    }
    const std::filesystem::path journal = DatabaseFile().string() + "-journal";
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> waitBeforeKill(0, 60000);
    int killsInsideATransaction = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) StoreForever(versions);
        usleep(static_cast<useconds_t>(waitBeforeKill(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed on its own";
        killsInsideATransaction += std::filesystem::exists(journal);

        // The next start: every table is there, and all of them hold the same version.
        BaseDaoMasterTableStore store;
        std::vector<std::string> names;
        for (const MasterTableLists& table : versions[0]) names.push_back(table.TableName);
        const std::vector<std::optional<size_t>> counts = store.RowCounts(names);
        int version = -1;
        for (size_t t = 0; t < versions[0].size(); ++t) {
            const std::string& name = names[t];
            const std::optional<size_t>& rows = counts[t];
            ASSERT_TRUE(rows.has_value()) << "kill " << kill << ": table " << name << " is missing";
            const size_t full = versions[0][t].RowCount();
            const size_t trimmed = versions[1][t].RowCount();
            if (full == trimmed) continue;  // too short to tell the versions apart
            const int found = *rows == full ? 0 : *rows == trimmed ? 1 : -2;
            ASSERT_NE(found, -2) << "kill " << kill << ": table " << name << " holds " << *rows << " rows";
            if (version < 0) version = found;
            EXPECT_EQ(found, version) << "kill " << kill << ": table " << name << " is of the other version";
        }
    }
    RecordProperty("kills_inside_a_transaction", killsInsideATransaction);
    EXPECT_GT(killsInsideATransaction, 0);
}

}  // namespace
}  // namespace quill
