// Rows per second of a bulk insert of 50,000 rows into the encrypted database: the game's
// InsertData (one transaction, one prepared statement reused for every row, values bound)
// beside the same rows in one transaction fed as SQL text to Debian's `sqlcipher` shell.
// Both write the same table layout with the same key into a fresh file; both are timed in
// wall-clock time from opening the file to the closed, committed result.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/AppFolders.h"
#include "storage/BaseDAO.h"
#include "storage/SaveFileUtility.h"
#include "storage/SqlIdentifier.h"
#include "support/SqlcipherShell.h"

namespace quill {
namespace {

constexpr int kRows = 50000;
const std::string kKey = "x'2B7E151628AED2A6ABF7158809CF4F3C762E7160F38B4DA56A784D9045190CFE'";

const AbstructDAO::StringList kNames = {"id", "name", "amount", "weight", "enabled"};
const AbstructDAO::StringList kAttributes = {
    std::string(kAttributePrimaryKey), std::string(kAttributeText), std::string(kAttributeInteger),
    std::string(kAttributeReal), std::string(kAttributeInteger)};

// A data folder with the key-material file, the table's rows and the shell's script.
struct Fixture {
    std::filesystem::path folder;
    AbstructDAO::FieldData fields;  // column-major, as the master tables are inserted
    std::filesystem::path script;   // the same rows as SQL text for the shell

    Fixture() {
        char pattern[] = "/tmp/quill-bench-XXXXXX";
        folder = mkdtemp(pattern);
        AppFolders::SetDataDir(folder);
        std::ofstream(folder / SaveFileUtility::KeyMaterialFileName)
            << "{\"DBKey\": \"" << kKey << "\", \"ServerTimeKey\": \"\", \"ServerTimeIV\": \"\"}";

        fields.assign(kNames.size(), {});
        script = folder / "insert.sql";
        std::ofstream sql(script);
        sql << "PRAGMA key = \"" << kKey << "\";\nBEGIN;\n";
        for (int i = 1; i <= kRows; ++i) {
            const std::string name = "skin_" + std::to_string(i) + "_O'Neil";
            const std::string amount = std::to_string(i * 13 % 9973);
            const std::string weight = std::to_string(i % 100) + ".25";
            const std::string enabled = i % 3 == 0 ? "True" : "False";
            fields[0].push_back(std::to_string(i));
            fields[1].push_back(name);
            fields[2].push_back(amount);
            fields[3].push_back(weight);
            fields[4].push_back(enabled);
            sql << "REPLACE INTO \"bench\" (\"id\",\"name\",\"amount\",\"weight\",\"enabled\") VALUES (" << i << ","
                << bench::SqlTextLiteral(name) << "," << amount << "," << weight << "," << (i % 3 == 0 ? 1 : 0) << ");\n";
        }
        sql << "COMMIT;\n";
    }
    ~Fixture() {
        AppFolders::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// A fresh database file holding the empty table. False (with the reason) when it fails.
bool FreshTable(BaseDAO& dao, benchmark::State& state) {
    std::filesystem::remove(AbstructDAO::Define::DatabasePath());
    dao.TableName = "bench";
    if (dao.CreateTable(kAttributes, kNames) == 0) return true;
    state.SkipWithError(("cannot create the table: " + dao.LastError()).c_str());
    return false;
}

bool CheckRows(BaseDAO& dao, benchmark::State& state) {
    const int rows = dao.CountAllData();
    if (rows == kRows) return true;
    state.SkipWithError(("the table holds " + std::to_string(rows) + " rows, not 50000").c_str());
    return false;
}

// Times `insert` into a fresh table each iteration (the table set-up and the row check are not
// timed); `insert` returns an error text, empty on success.
template <class Insert>
void TimeInserts(benchmark::State& state, BaseDAO& dao, Insert insert) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshTable(dao, state)) break;
        state.ResumeTiming();
        const std::string error = insert();
        state.PauseTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (!CheckRows(dao, state)) break;
        state.ResumeTiming();
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InsertData(benchmark::State& state) {
    Fixture& fixture = Shared();
    BaseDAO dao;
    TimeInserts(state, dao, [&]() -> std::string {
        if (dao.InsertData(kAttributes, kNames, fixture.fields) == 0) return {};
        return "InsertData failed: " + dao.LastError();
    });
}
BENCHMARK(BM_InsertData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqlcipherShell(benchmark::State& state) {
    Fixture& fixture = Shared();
    BaseDAO dao;
    TimeInserts(state, dao, [&]() -> std::string {
        const int status = bench::RunSqlcipherShell(AbstructDAO::Define::DatabasePath(), fixture.script);
        if (status == 0) return {};
        return status < 0 ? "the sqlcipher shell cannot be started (package sqlcipher)"
                          : "the sqlcipher shell failed on the script";
    });
}
BENCHMARK(BM_SqlcipherShell)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quill
