/*
 * Walks the colon-separated folders from left to right and returns the first match.
 */
#include "platform/os/ProgramPath.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace quill {

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing empty entry count: after "/bin:" start is 5, equal to the size, and
    // one more round runs.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // By PATH convention an empty entry means the current folder.
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        std::error_code ec;
        // Folders can pass the X_OK test too, hence the regular-file test first.
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

}  // namespace quill
