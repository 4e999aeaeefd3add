// Fuzzes the way a downloaded master archive reaches the tables: unpacking (ZIP with a size
// limit), unscrambling, parsing and checking the document, and storing its tables. Inputs that
// are no ZIP are also tried as the archive's entry itself, so the fuzzer reaches the document
// checks without having to build archives.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "master/MemoryMasterTableStore.h"
#include "master/VelParseManager.h"
#include "platform/assets/ZipArchive.h"

namespace {

constexpr uint8_t kKey = 0;              // the seeds are plain JSON
constexpr size_t kLimit = 1 << 20;

// Runs one parse to its callback and checks what reached the store: a rejected document left
// no table behind (the store starts empty and takes every checked table), and an accepted one
// left only tables that read back whole.
void ParseToEnd(quill::MemoryMasterTableStore& store, quill::VelParseManager& manager, std::string text) {
    bool done = false;
    bool failed = false;
    manager.StartParseData(
        quill::DownloadTypes::Game, std::move(text), [&](quill::DownloadTypes) { done = true; },
        [&](const std::string&) { failed = true; });
    while (manager.IsRunning()) {
        manager.Tick();
        std::this_thread::yield();
    }
    if (done == failed) std::abort();  // exactly one of the callbacks
    if (failed && !store.TableNames().empty()) std::abort();
    for (const std::string& name : store.TableNames()) {
        const quill::DataTable table = store.GetAllData(name);
        if (table.Columns.empty()) std::abort();
        for (const quill::DataRow& row : table.Rows) {
            if (row.Values().size() != table.Columns.size()) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quill::MemoryMasterTableStore store;
    quill::VelParseManager manager(kKey, kLimit, &store);
    const std::vector<uint8_t> bytes(data, data + size);
    const auto unzip = manager.GetUnzipData(bytes);
    if (unzip.text) {
        ParseToEnd(store, manager, *unzip.text);
        return 0;
    }
    if (quill::ReadFirstZipEntry(data, size, kLimit).status != quill::ZipRead::Status::NotAZip) return 0;
    const auto entry = quill::ZipSingleEntry("m.json", std::string(bytes.begin(), bytes.end()));
    if (!entry) return 0;
    const auto text = manager.GetUnzipData(*entry);
    if (text.text) ParseToEnd(store, manager, *text.text);
    return 0;
}
