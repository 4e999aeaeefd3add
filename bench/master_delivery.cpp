// Archive bytes to cached master lists: unpack, unscramble, parse and check the document,
// store every table, read every master list back. Measured for the default master tables and
// for the same tables with 100 times the rows, in rows per second, into the in-memory store and
// into the encrypted database. Two baselines run in the same program: parsing the same document
// with the JSON library alone, and Debian's `sqlcipher` shell storing the same tables (drop,
// create, every row) with the same key in one transaction from SQL text. The database run
// reports its speed against the shell's as "x_shell" (2 = twice the shell's rows per second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <unistd.h>

#include "master/BaseDaoMasterTableStore.h"
#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "master/MasterColumnRules.h"
#include "master/MasterTableLists.h"
#include "master/MemoryMasterTableStore.h"
#include "master/VelDataManager.h"
#include "platform/os/AppFolders.h"
#include "storage/AbstructDAO.h"
#include "storage/SaveFileUtility.h"
#include "storage/SqlIdentifier.h"
#include "support/SqlcipherShell.h"

namespace {

namespace fs = std::filesystem;
using namespace quill;

constexpr uint8_t kKey = 0x5A;

// The default game tables, each repeated `times` with fresh ids.
std::vector<MasterTableFile> GameTables(int times) {
    std::vector<MasterTableFile> tables;
    for (const auto& entry : fs::directory_iterator(fs::path(QR_SOURCE_DIR) / "content/master")) {
        MasterTableFileRead read = ReadMasterTableFile(entry.path());
        if (!read.value || IsVersionArchiveTable(read.value->name)) continue;
        MasterTableFile file = std::move(*read.value);
        const nlohmann::ordered_json original = file.table;
        const std::string idMember = original[0].begin().key();  // the first column is the id
        for (int k = 1; k < times; ++k) {
            for (size_t i = 2; i < original.size(); ++i) {
                nlohmann::ordered_json row = original[i];
                row[idMember] = row[idMember].get<int64_t>() + int64_t{k} * 100000;
                file.table.push_back(std::move(row));
            }
        }
        file.rows = file.table.size() - 2;
        tables.push_back(std::move(file));
    }
    return tables;
}

struct Archive {
    std::vector<uint8_t> bytes;
    std::string document;
    size_t rows = 0;
};

const Archive& GameArchive(int times) {
    static std::map<int, Archive> archives;
    auto& archive = archives[times];
    if (archive.bytes.empty()) {
        const auto tables = GameTables(times);
        for (const auto& t : tables) archive.rows += t.rows;
        archive.document = MasterDocumentText(tables);
        archive.bytes = MasterArchiveBytes(archive.document, kKey, "game.json").value();
    }
    return archive;
}

// One pass from archive bytes to the cached lists through the given store.
void ArchiveToCachedLists(benchmark::State& state, MasterTableStore& store) {
    const Archive& archive = GameArchive(static_cast<int>(state.range(0)));
    DeliverySettings settings;
    settings.scrambleKey = kKey;
    size_t cached = 0;
    for (auto _ : state) {
        PlainMasterPlayerRecord player;
        VelDataManager manager(settings, &store, &player);
        VelParseManager parse(kKey, settings.maxArchiveEntryBytes, &store);
        const auto text = parse.GetUnzipData(archive.bytes);
        bool done = false;
        parse.StartParseData(DownloadTypes::Game, *text.text, [&](DownloadTypes) { done = true; },
                             [&](const std::string& why) { state.SkipWithError(why.c_str()); });
        while (parse.IsRunning()) {
            parse.Tick();
            std::this_thread::yield();
        }
        if (!done) break;
        manager.CacheMasterData();
        cached = manager.Model().StageOrderList.size();
        benchmark::DoNotOptimize(cached);
    }
    state.counters["rows"] = static_cast<double>(archive.rows);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(archive.rows) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
    state.counters["archive_KiB"] = static_cast<double>(archive.bytes.size()) / 1024.0;
}

void BM_ArchiveToCachedLists(benchmark::State& state) {
    MemoryMasterTableStore store;
    ArchiveToCachedLists(state, store);
}
BENCHMARK(BM_ArchiveToCachedLists)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh data folder holding the game's key material, for one benchmark; removed after it.
struct DataFolder {
    fs::path folder;
    std::string error;

    explicit DataFolder(const std::string& name)
        : folder(fs::temp_directory_path() / ("quill-bench-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        AppFolders::SetDataDir(folder);
        VelDataManager::CopyDataFile(VelDataManager::PackagedDataFile(), &error);
    }
    ~DataFolder() {
        AppFolders::SetDataDir({});
        fs::remove_all(folder);
    }
};

// One value of a row as SQL text, as the game binds it: integers (True / False as 1 / 0) and
// reals as numbers, text quoted.
std::string SqlValue(const std::string& attribute, const std::string& text) {
    if (attribute == kAttributeText) return bench::SqlTextLiteral(text);
    if (attribute == kAttributeReal) return text;
    return text == "True" ? "1" : text == "False" ? "0" : text;
}

// The archive's tables as the shell's script: the key, then in one transaction every table
// dropped, created and filled row by row.
void WriteShellScript(const fs::path& script, int times) {
    std::ofstream sql(script);
    sql << "PRAGMA key = \"" << SaveFileUtility::GetDBKey() << "\";\nBEGIN IMMEDIATE;\n";
    const JsonNode gameMaster = JsonNode::Parse(GameArchive(times).document)["gameMaster"];
    for (const auto& [name, node] : gameMaster.Members()) {
        const MasterTableLists lists = BuildMasterTable(name, gameMaster).value();
        const auto& names = lists.MasterColumnNameList;
        const auto& attributes = lists.MasterColumnAttributeList;
        const std::string table = QuoteSqlIdentifier(name);
        sql << "DROP TABLE IF EXISTS " << table << ";\nCREATE TABLE " << table << " (";
        std::string columns;
        for (size_t j = 0; j < names.size(); ++j) {
            sql << (j ? ", " : "") << QuoteSqlIdentifier(names[j]) << " " << attributes[j];
            columns += (j ? "," : "") + QuoteSqlIdentifier(names[j]);
        }
        sql << ");\n";
        const size_t rows = lists.MasterFieldDataList.empty() ? 0 : lists.MasterFieldDataList[0].size();
        for (size_t i = 0; i < rows; ++i) {
            sql << "REPLACE INTO " << table << " (" << columns << ") VALUES (";
            for (size_t j = 0; j < names.size(); ++j) {
                sql << (j ? "," : "") << SqlValue(attributes[j], lists.MasterFieldDataList[j][i]);
            }
            sql << ");\n";
        }
    }
    sql << "COMMIT;\n";
}

// Seconds per row of the shell's run, by row multiple, for the database run's comparison.
std::map<int, double> shellSecondsPerRow;

// Baseline: the sqlcipher shell storing the same tables from SQL text (the script is written
// outside the timing; the shell's start, key and every statement are timed).
void BM_SqlcipherShell(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    DataFolder data("delivery-shell");
    if (!data.error.empty()) state.SkipWithError(data.error.c_str());
    const fs::path script = data.folder / "tables.sql";
    WriteShellScript(script, times);
    const size_t rows = GameArchive(times).rows;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = bench::RunSqlcipherShell(AbstructDAO::Define::DatabasePath(), script);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError(status < 0 ? "the sqlcipher shell cannot be started (package sqlcipher)"
                                           : "the sqlcipher shell failed on the script");
            break;
        }
    }
    if (state.iterations() > 0) shellSecondsPerRow[times] = seconds / state.iterations() / rows;
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqlcipherShell)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into the encrypted database, as the game stores them (a fresh data folder), with
// its speed against the shell's.
void BM_ArchiveToCachedListsDatabase(benchmark::State& state) {
    DataFolder data("delivery");
    if (!data.error.empty()) state.SkipWithError(data.error.c_str());
    BaseDaoMasterTableStore store;
    const auto start = std::chrono::steady_clock::now();
    ArchiveToCachedLists(state, store);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto shell = shellSecondsPerRow.find(static_cast<int>(state.range(0)));
    if (shell != shellSecondsPerRow.end() && state.iterations() > 0) {
        const double perRow = seconds / state.iterations() / static_cast<double>(GameArchive(static_cast<int>(state.range(0))).rows);
        state.counters["x_shell"] = shell->second / perRow;
    }
}
BENCHMARK(BM_ArchiveToCachedListsDatabase)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the JSON library parsing the same (unscrambled) document, nothing else.
void BM_ParseDocumentOnly(benchmark::State& state) {
    const Archive& archive = GameArchive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(archive.document);
        benchmark::DoNotOptimize(json);
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(archive.rows) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseDocumentOnly)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's reader of the master document (simdjson) on the same text, nothing else.
void BM_ReadDocumentOnly(benchmark::State& state) {
    const Archive& archive = GameArchive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonNode root = JsonNode::Parse(archive.document);
        benchmark::DoNotOptimize(root);
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(archive.rows) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadDocumentOnly)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
