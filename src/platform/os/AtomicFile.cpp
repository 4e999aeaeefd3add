/*
 * Replaces a file in one step, so a reader finds the old content or the new, never a mixture. The
 * content goes to a temporary file, is synced, and is renamed over the target.
 */
#include "platform/os/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace quill {
namespace {

// Reads errno, so callers restore the saved value after cleaning up.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error) {
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    const std::string pattern = file.string() + ".tmp.XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + file.string());
    // Synced before the rename; otherwise a crash could leave the new name on incomplete data.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tempName.data());
        errno = savedErrno;
        return Fail(error, "cannot write " + std::string(tempName.data()));
    }
    if (::rename(tempName.data(), file.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(tempName.data());
        errno = renameErrno;
        return Fail(error, "cannot replace " + file.string());
    }
    // Makes the rename itself durable; a failure goes unreported, as the new file is already in
    // place.
    SyncFolder(file.parent_path());
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on `content`, not on `in`, so it yields an empty string.
    if (in.bad()) return std::nullopt;
    return content.str();
}

}  // namespace quill
