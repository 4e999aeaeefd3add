#pragma once
// VelParseManager: turns a downloaded master archive into stored tables. The archive is
// unpacked and unscrambled into one JSON document; on one worker thread the document is parsed
// and every table of it is built into its lists and checked, one table after the other, while
// the frame loop polls for the result; only when the whole document is sound are its tables
// stored, on the frame loop's thread, all in one transaction. A document with any fault stores
// nothing and reports the failure instead, like a failed download.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "master/DownloadTypes.h"
#include "master/JsonNode.h"
#include "master/MasterTableLists.h"
#include "master/MasterTableStore.h"

namespace quill {

class VelParseManager {
public:
    using OnCompleteRequest = std::function<void(DownloadTypes)>;   // every table is stored
    using OnFailed = std::function<void(const std::string& why)>;    // nothing was stored

    struct UnzipData {
        std::optional<std::string> text;  // the JSON document, when the archive was sound
        std::string error;                // why not, otherwise
    };

    // `store` receives the tables (it must outlive the parse manager; null: nothing is stored,
    // for unpacking alone).
    VelParseManager(uint8_t scrambleKey, size_t maxEntryBytes, MasterTableStore* store);
    ~VelParseManager();
    VelParseManager(const VelParseManager&) = delete;
    VelParseManager& operator=(const VelParseManager&) = delete;

    // Unpacks the archive's first entry (refused past the size limit), decodes it as UTF-8 and
    // unscrambles it. An archive without entries, damaged data or text that is not UTF-8 is
    // an error: such an archive cannot be told from a broken publication.
    UnzipData GetUnzipData(const std::vector<uint8_t>& bytes) const;

    // Starts the parse of one document; exactly one of the callbacks follows from a later
    // Tick. A parse already running is abandoned without callbacks.
    void StartParseData(DownloadTypes Type, std::string ReceivedDataText, OnCompleteRequest done,
                        OnFailed failed);
    // Called once per frame: once the worker has built every table, stores them all (or
    // reports the worker's fault).
    void Tick();
    bool IsRunning() const { return state_ != nullptr; }  // a parse is between start and callback

    // Replaces one local table with the lists: drop it, create it from the attributes and
    // names, insert every row, all in one transaction. 0 when stored, 1 on a storage error.
    // A whole archive is stored the same way, all its tables in one transaction.
    static int UpdateTableData(MasterTableStore& store, const MasterTableLists& lists);

private:
    struct ParseState;

    template <class T>
    std::optional<T> TakeResult(std::future<T>& result);  // the worker's value, or Fail on its error
    void StoreTables();
    void Fail(const std::string& why);

    uint8_t scrambleKey_;
    size_t maxEntryBytes_;
    MasterTableStore* store_;
    std::unique_ptr<ParseState> state_;
};

}  // namespace quill
