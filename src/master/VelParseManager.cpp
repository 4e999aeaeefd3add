/*
 * Turns a downloaded archive into stored master tables. GetUnzipData unpacks and unscrambles the
 * text, StartParseData hands it to a worker thread that builds the tables, and Tick, called once
 * per frame, collects the result and stores it on the caller's thread. state_ exists only while a
 * parse is under way; success and failure both clear it before they call back.
 */
#include "master/VelParseManager.h"

#include <chrono>

#include "master/MasterScramble.h"
#include "platform/assets/ZipArchive.h"

namespace quill {
namespace {

struct ParsedDocument {
    JsonNode gameMaster;
    std::vector<std::string> tableNames;  // in document order
};

ParsedDocument ParseDocument(const std::string& text) {
    JsonNode root;
    try {
        root = JsonNode::Parse(text);
    } catch (const JsonNode::ParseError& e) {
        // Rethrown with context, since this text ends up as the reason given to the failure
        // callback.
        throw MasterDocumentError(std::string("the document cannot be read: ") + e.what());
    }
    if (!root.Value().IsObject()) throw MasterDocumentError("the document is not a JSON object");
    ParsedDocument document;
    document.gameMaster = root["gameMaster"];
    if (document.gameMaster.IsNothing()) throw MasterDocumentError("the document has no \"gameMaster\"");
    if (!document.gameMaster.Value().IsObject()) throw MasterDocumentError("\"gameMaster\" is not an object");
    for (const auto& [name, table] : document.gameMaster.Members()) document.tableNames.push_back(name);
    return document;
}

template <class T>
bool IsReady(const std::future<T>& future) {
    // A zero wait only asks for the status and does not hold up the frame.
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Parses the document and builds its tables one after the other, in document order; the first
// fault ends the work with its error.
std::vector<MasterTableLists> BuildDocumentTables(const std::string& text) {
    const ParsedDocument document = ParseDocument(text);
    std::vector<MasterTableLists> built;
    built.reserve(document.tableNames.size());
    for (const std::string& name : document.tableNames) {
        // A name for which BuildMasterTable returns nothing is skipped, so `built` may be shorter
        // than the document's list but keeps its order.
        if (auto lists = BuildMasterTable(name, document.gameMaster)) built.push_back(std::move(*lists));
    }
    return built;
}

}  // namespace

// Everything that belongs to one parse, so that dropping the object drops its callbacks and
// results together.
struct VelParseManager::ParseState {
    DownloadTypes type = DownloadTypes::Version;
    OnCompleteRequest done;
    OnFailed failed;
    std::future<std::vector<MasterTableLists>> building;
    std::vector<MasterTableLists> built;
};

VelParseManager::VelParseManager(uint8_t scrambleKey, size_t maxEntryBytes, MasterTableStore* store)
    : scrambleKey_(scrambleKey), maxEntryBytes_(maxEntryBytes), store_(store) {}

// Uses the same replacement as a whole archive, with a single table; 0 means success.
int VelParseManager::UpdateTableData(MasterTableStore& store, const MasterTableLists& lists) {
    return store.ReplaceTables({lists});
}

// Defaulted here because ParseState is complete only in this file. Destroying a state whose worker
// still runs waits for it, as futures from std::async do.
VelParseManager::~VelParseManager() = default;

// Sets either `text` or `error`. Only the archive's first entry is read, up to maxEntryBytes_.
VelParseManager::UnzipData VelParseManager::GetUnzipData(const std::vector<uint8_t>& bytes) const {
    UnzipData data;
    const ZipRead read = ReadFirstZipEntry(bytes.data(), bytes.size(), maxEntryBytes_);
    if (read.status == ZipRead::Status::NoEntries) {
        data.error = "the archive has no entries";
        return data;
    }
    if (read.status != ZipRead::Status::Ok) {
        data.error = read.error;
        return data;
    }
    // This view points into `read`, which must therefore live until the text has been converted.
    const std::string_view utf8(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    data.text = XorUtf16CodeUnits(utf8, scrambleKey_);
    if (!data.text) data.error = "the archive's document is not UTF-8 text";
    return data;
}

void VelParseManager::StartParseData(DownloadTypes Type, std::string ReceivedDataText, OnCompleteRequest done,
                                     OnFailed failed) {
    // Replaces any earlier parse, whose callbacks are then never called.
    state_ = std::make_unique<ParseState>();
    state_->type = Type;
    state_->done = std::move(done);
    state_->failed = std::move(failed);
    // The worker owns the text and touches no member. The async policy matters: a deferred task
    // would never report ready, and Tick would wait for it forever.
    state_->building =
        std::async(std::launch::async, [text = std::move(ReceivedDataText)] { return BuildDocumentTables(text); });
}

void VelParseManager::Tick() {
    if (!state_ || !IsReady(state_->building)) return;
    auto built = TakeResult(state_->building);
    // TakeResult has already called Fail, so state_ must not be used here.
    if (!built) return;
    state_->built = std::move(*built);
    StoreTables();
}

// An exception thrown in the worker comes out of get() and becomes a call to Fail. That clears
// state_ and with it the future behind `result`, so nothing may touch `result` afterwards.
template <class T>
std::optional<T> VelParseManager::TakeResult(std::future<T>& result) {
    try {
        return result.get();
    } catch (const std::exception& e) {
        Fail(e.what());
        return std::nullopt;
    }
}

// With no store or no tables built, the storing is skipped and the parse still counts as complete.
void VelParseManager::StoreTables() {
    // One transaction for the whole archive: a failure (or a kill) leaves every table as the
    // previous load left it, never some of them replaced and some dropped.
    if (store_ && !state_->built.empty() && store_->ReplaceTables(state_->built) != 0) {
        Fail("storage fault: its tables could not be stored, the previous ones are kept: " + store_->LastError());
        return;
    }
    // The type and callback are taken out before the reset, so `done` may start another parse
    // without it being cleared afterwards.
    const DownloadTypes type = state_->type;
    const OnCompleteRequest done = std::move(state_->done);
    state_.reset();
    if (done) done(type);
}

void VelParseManager::Fail(const std::string& why) {
    // Moved to a local because the reset destroys the state that held it.
    const OnFailed failed = std::move(state_->failed);
    state_.reset();
    if (failed) failed(why);
}

}  // namespace quill
