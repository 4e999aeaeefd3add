#pragma once
// The publisher's side of the master data: turns a folder of table files into the version
// and game archives of one environment, laid out as the delivery network serves them.
// "version_info" and "released_resource" go into the version archive, every other table
// into the game archive, which is written as both its "new" and its "old" variant.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "master/MasterTableFile.h"
#include "platform/core/Outcome.h"

namespace quill {

struct MasterPackOptions {
    std::filesystem::path in;   // folder of <table>.tsv files
    std::filesystem::path out;  // served folder; archives go to <out>/master/<env>/
    std::string env = "prd";    // master environment
    uint8_t scrambleKey = 0;    // the 8-bit value the game unscrambles with
    std::filesystem::path overlay = {};  // optional folder whose tables replace those of `in` by name
};

// A pack, done: the archives in the order written, or the error naming the table, line and column.
using MasterPackResult = Outcome<std::vector<std::filesystem::path>>;

// Reads and checks every <table>.tsv of `in` (sub-folders are not read), in name order; the
// tables of `overlay` (when given) replace the same-named ones of `in` or are added. Nothing and
// the first fault, naming file, line and column, in `error` when a table is rejected.
std::optional<std::vector<MasterTableFile>> ReadMasterFolder(const std::filesystem::path& in,
                                                             const std::filesystem::path& overlay, std::string& error);
// True for the tables that travel in the version archive.
bool IsVersionArchiveTable(const std::string& tableName);
// The document text {"gameMaster": {...}} of the tables, in the order given.
std::string MasterDocumentText(const std::vector<MasterTableFile>& tables);
// The archive bytes of a document: scrambled, then zipped as a single entry.
std::optional<std::vector<uint8_t>> MasterArchiveBytes(const std::string& documentText, uint8_t scrambleKey,
                                                       const std::string& entryName);
// Reads, checks and packs a whole folder; nothing is written when any table is rejected.
MasterPackResult PackMasterFolder(const MasterPackOptions& options);

}  // namespace quill
