/*
 * Packs a folder of table files into three scrambled, zipped JSON archives. PackMasterFolder
 * drives the work: it checks the environment name, reads the tables with their overlay, splits
 * them by IsVersionArchiveTable, checks them, and then builds and writes one archive after
 * another. Its table checks come before the first write, so a rejected table leaves the output
 * folder untouched. The steps hand their results on by value and share no state; a fault travels
 * back as text.
 */
#include "master/MasterPack.h"

#include <algorithm>
#include <fstream>

#include "master/MasterArchivePath.h"
#include "master/MasterRecordColumns.h"
#include "master/MasterScramble.h"
#include "platform/assets/ZipArchive.h"
#include "platform/os/AtomicFile.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The name becomes a folder and part of the archive names, so only characters without a meaning in
// paths pass: "prd" is accepted, while "a/b", "..", an empty name and one of 33 characters are
// refused.
bool IsValidEnvName(const std::string& env) {
    if (env.empty() || env.size() > 32) return false;
    return std::all_of(env.begin(), env.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Elements 0 and 1 of a table hold the column names and attributes, so the rows start at 2. The
// integer test comes before the read, so an id stored as text, real or boolean counts as no match
// instead of throwing.
bool HasRowWithIdOne(const MasterTableFile& file) {
    for (size_t i = 2; i < file.table.size(); ++i) {
        const auto& row = file.table[i];
        if (row.contains("id") && row["id"].is_number_integer() && row["id"].get<int64_t>() == 1) return true;
    }
    return false;
}

// An archive written whole (temp file and rename), readable by any server that serves the folder.
bool WriteArchive(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!WriteFileAtomically(path, content, &error)) return false;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    ec);
    // The archive is already in place at this point; if its permissions cannot be set, the caller
    // still gets a failure.
    if (ec) error = path.string() + ": " + ec.message();
    return !ec;
}

MasterPackResult Failure(std::string error) { return MasterPackResult::Failure(std::move(error)); }

// Reads the tables of one folder and stops at the first rejected file. A folder without table
// files gives an empty list, not an error.
std::optional<std::vector<MasterTableFile>> ReadFolder(const fs::path& in, std::string& error) {
    std::vector<fs::path> paths;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(in, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") paths.push_back(entry.path());
    }
    // When the folder cannot be opened, the iterator equals the end iterator and the loop above is
    // skipped, so without this test the folder would pass for an empty one.
    if (ec) {
        error = in.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Directory iteration has no defined order; sorting makes the table order, and which fault is
    // reported first, the same on each run.
    std::sort(paths.begin(), paths.end());
    std::vector<MasterTableFile> tables;
    for (const fs::path& path : paths) {
        MasterTableFileRead read = ReadMasterTableFile(path);
        if (!read.value) {
            error = read.error;
            return std::nullopt;
        }
        tables.push_back(std::move(*read.value));
    }
    return tables;
}

}  // namespace

// An overlay table replaces the whole table of the same name; rows are not merged. With a and c in
// `in` and b and c in `overlay`, the result is a, b, c, with c taken from the overlay.
std::optional<std::vector<MasterTableFile>> ReadMasterFolder(const fs::path& in, const fs::path& overlay,
                                                             std::string& error) {
    if (!fs::is_directory(in)) {
        error = in.string() + ": not a folder";
        return std::nullopt;
    }
    auto tables = ReadFolder(in, error);
    // An empty overlay path means that none was asked for. A path that was given but is not a
    // folder is an error, so a mistyped one does not go unnoticed.
    if (!tables || overlay.empty()) return tables;
    if (!fs::is_directory(overlay)) {
        error = overlay.string() + ": not a folder";
        return std::nullopt;
    }
    auto replacements = ReadFolder(overlay, error);
    if (!replacements) return std::nullopt;
    for (MasterTableFile& replacement : *replacements) {
        const auto same = std::find_if(tables->begin(), tables->end(),
                                       [&](const MasterTableFile& t) { return t.name == replacement.name; });
        if (same != tables->end()) {
            *same = std::move(replacement);
        } else {
            tables->push_back(std::move(replacement));
        }
    }
    // Added tables were appended at the end, so the name order has to be restored.
    std::sort(tables->begin(), tables->end(),
              [](const MasterTableFile& a, const MasterTableFile& b) { return a.name < b.name; });
    return tables;
}

// The match is exact, and a name not listed here counts as a game table.
bool IsVersionArchiveTable(const std::string& tableName) {
    return tableName == "version_info" || tableName == "released_resource";
}

// The ordered JSON type keeps members as inserted, so the text follows the order of `tables`. A
// single table t gives {"gameMaster":{"t":[...]}}.
std::string MasterDocumentText(const std::vector<MasterTableFile>& tables) {
    nlohmann::ordered_json gameMaster = nlohmann::ordered_json::object();
    for (const MasterTableFile& file : tables) gameMaster[file.name] = file.table;
    return nlohmann::ordered_json{{"gameMaster", std::move(gameMaster)}}.dump();
}

std::optional<std::vector<uint8_t>> MasterArchiveBytes(const std::string& documentText, uint8_t scrambleKey,
                                                       const std::string& entryName) {
    // Scrambling works on text and so must come before zipping; a reader unzips first and then
    // applies the same key. Key 3, for example, turns "a" (0x61) into "b" (0x62), and text that is
    // not valid UTF-8 yields no archive.
    const auto scrambled = XorUtf16CodeUnits(documentText, scrambleKey);
    if (!scrambled) return std::nullopt;
    return ZipSingleEntry(entryName, *scrambled);
}

// Why a table cannot be read into its records (a column they need is missing); empty if it can.
std::string RecordColumnFault(const fs::path& in, const MasterTableFile& table) {
    // Element 0 maps each column name to itself, so its values are the names in column order. A
    // value that is not text becomes an empty name, which avoids an exception.
    std::vector<std::string> names;
    if (!table.table.empty()) {
        for (const auto& [member, name] : table.table[0].items()) names.push_back(name.is_string() ? name.get<std::string>() : "");
    }
    const std::string missing = MissingRecordColumn(table.name, names);
    if (missing.empty()) return {};
    return (in / (table.name + ".tsv")).string() + ": lacks the column \"" + missing + "\" that its records read";
}

MasterPackResult PackMasterFolder(const MasterPackOptions& options) {
    if (!IsValidEnvName(options.env)) {
        return Failure("environment \"" + options.env + "\" is not allowed (letters, digits, _ and - only)");
    }
    std::string error;
    auto tables = ReadMasterFolder(options.in, options.overlay, error);
    if (!tables) return Failure(error);
    std::vector<MasterTableFile> versionTables;
    std::vector<MasterTableFile> gameTables;
    // The tables are moved out, so `tables` holds only emptied entries after this loop.
    for (MasterTableFile& table : *tables) {
        (IsVersionArchiveTable(table.name) ? versionTables : gameTables).push_back(std::move(table));
    }
    const auto versionInfo = std::find_if(versionTables.begin(), versionTables.end(),
                                          [](const MasterTableFile& t) { return t.name == "version_info"; });
    if (versionInfo == versionTables.end()) return Failure((options.in / "version_info.tsv").string() + ": missing");
    if (!HasRowWithIdOne(*versionInfo)) {
        return Failure((options.in / "version_info.tsv").string() + ": needs the row with id 1");
    }
    // Both groups are checked in full before anything is built, which keeps a fault in a late
    // table from leaving some archives new and others old.
    for (const auto* list : {&versionTables, &gameTables}) {
        for (const MasterTableFile& table : *list) {
            if (std::string fault = RecordColumnFault(options.in, table); !fault.empty()) return Failure(std::move(fault));
        }
    }
    const fs::path folder = options.out / "master" / options.env;
    const std::pair<std::string, const std::vector<MasterTableFile>*> archives[] = {
        {VersionArchiveName(options.env), &versionTables},
        {GameArchiveName(options.env, true), &gameTables},
        {GameArchiveName(options.env, false), &gameTables},
    };
    std::vector<fs::path> written;
    // The game tables are turned into bytes twice, because the entry inside each archive carries
    // that archive's own name. A path joins the result only after its file was written.
    for (const auto& [name, archiveTables] : archives) {
        const auto bytes = MasterArchiveBytes(MasterDocumentText(*archiveTables), options.scrambleKey, name + ".json");
        if (!bytes) return Failure("archive " + name + " could not be built");
        const fs::path path = folder / (name + kMasterArchiveSuffix);
        if (!WriteArchive(path, *bytes, error)) return Failure(error);
        written.push_back(path);
    }
    return MasterPackResult::Success(std::move(written));
}

}  // namespace quill
