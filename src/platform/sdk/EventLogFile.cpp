/*
 * Appends JSON objects to a file that is opened anew for each line, and reads such files back.
 */
#include "platform/sdk/EventLogFile.h"

#include <exception>
#include <fstream>

#include "platform/os/AppFolders.h"

namespace quill {

std::filesystem::path EventLogFile::Path() const { return AppFolders::DataDir() / fileName_; }

bool EventLogFile::Append(const nlohmann::json& line) {
    std::filesystem::path file;
    try {
        // The folder lookup may throw; callers get false and a LastError instead.
        file = Path();
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return false;
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        lastError_ = "cannot open " + file.string();
        return false;
    }
    // Replacement instead of an exception: an event with a broken UTF-8 text is still written.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the check, since a buffered write can fail as late as here, on a full disk
    // for example.
    out.flush();
    if (!out) {
        lastError_ = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::vector<nlohmann::json> EventLogFile::ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        // With exceptions off, a blank or cut-off line parses to a discarded value, which
        // is_object() turns away.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quill
