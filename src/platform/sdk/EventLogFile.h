#pragma once
// EventLogFile: a file of JSON lines in the data folder that an SDK stand-in appends its events
// to, one object per line, in the order they happened. The file name is fixed at construction;
// the folder is looked up at each write, so a test that changes the data folder writes there.
//
//   Append     writes one line (the object's compact JSON and a newline) and flushes it
//   ReadLines  every line of the file as a JSON object, for tests and tools
//
// A line that cannot be written is dropped (events are fire-and-forget); LastError says why.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quill {

class EventLogFile {
public:
    explicit EventLogFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // The file in the current data folder.
    std::filesystem::path Path() const;
    // Appends one line; false when it could not be written.
    bool Append(const nlohmann::json& line);
    // The lines of a log file; lines that are not JSON objects are skipped.
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file);

    const std::string& LastError() const { return lastError_; }

private:
    std::string fileName_;
    std::string lastError_;
};

}  // namespace quill
