/*
 * Settles which data folder to use and makes sure it exists. OpenDataDir takes the chosen folder,
 * or the default from the environment when none is set, creates it and returns its canonical path;
 * DataDir turns a failure into an exception. The choice is shared by the whole process and guarded
 * by g_mutex.
 */
#include "platform/os/AppFolders.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace quill {
namespace {

constexpr const char* kAppFolderName = "quillrun";

std::mutex g_mutex;
std::filesystem::path g_chosenDir;

}  // namespace

void AppFolders::SetDataDir(const std::filesystem::path& dir) {
    const std::lock_guard lock(g_mutex);
    g_chosenDir = dir;
}

std::optional<std::filesystem::path> AppFolders::DefaultDataDirFrom(const char* xdgDataHome, const char* home) {
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kAppFolderName;
    }
    // An empty HOME counts as unset; otherwise the result would be a relative path.
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolderName;
    return std::nullopt;
}

std::optional<std::filesystem::path> AppFolders::DefaultDataDir() {
    return DefaultDataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

Outcome<std::filesystem::path> AppFolders::OpenDataDir() {
    using Result = Outcome<std::filesystem::path>;
    std::filesystem::path dir;
    {
        const std::lock_guard lock(g_mutex);
        // Copied under the lock, so the slower file system work below runs without it.
        dir = g_chosenDir;
    }
    if (dir.empty()) {
        const auto fallback = DefaultDataDir();
        if (!fallback) return Result::Failure("no data folder: set --data-dir, XDG_DATA_HOME or HOME");
        dir = *fallback;
    }
    std::error_code ec;
    // Catches a file in the folder's place first, to name that cause plainly.
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        return Result::Failure("the data folder " + dir.string() + " is not a folder");
    }
    std::filesystem::create_directories(dir, ec);
    // Tests the error code, not the return value, because create_directories also returns false
    // when the folder already exists.
    if (ec) return Result::Failure("cannot create the data folder " + dir.string() + ": " + ec.message());
    const std::filesystem::path canonical = std::filesystem::canonical(dir, ec);
    if (ec) return Result::Failure("cannot resolve the data folder " + dir.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(canonical)) {
        return Result::Failure("the data folder " + canonical.string() + " is not a folder");
    }
    return Result::Success(canonical);
}

std::filesystem::path AppFolders::DataDir() {
    Outcome<std::filesystem::path> opened = OpenDataDir();
    if (!opened.ok()) throw std::runtime_error(opened.error);
    return *opened.value;
}

}  // namespace quill
