// Archive bytes to cached master lists: unpack, unscramble, parse and check the document,
// store every table, read every master list back. Measured for the default master tables and
// for the same tables with 100 times the rows, in rows per second, into the in-memory store and
// into the encrypted database; the baseline is parsing the same document with the JSON library
// alone, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>

#include <unistd.h>

#include "master/BaseDaoMasterTableStore.h"
#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "master/MemoryMasterTableStore.h"
#include "master/VelDataManager.h"
#include "platform/os/AppFolders.h"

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

// The same into the encrypted database, as the game stores them (a fresh data folder).
void BM_ArchiveToCachedListsDatabase(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("quill-bench-delivery-" + std::to_string(getpid()));
    fs::create_directories(folder);
    AppFolders::SetDataDir(folder);
    std::string error;
    if (!VelDataManager::CopyDataFile(VelDataManager::PackagedDataFile(), &error)) state.SkipWithError(error.c_str());
    BaseDaoMasterTableStore store;
    ArchiveToCachedLists(state, store);
    AppFolders::SetDataDir({});
    fs::remove_all(folder);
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

}  // namespace
