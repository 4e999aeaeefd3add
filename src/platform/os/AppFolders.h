#pragma once
// The app-private data folder: database, copied key file, prefs and event logs live here.
//
//   SetDataDir          use this folder (the --data-dir option); created on first use
//   OpenDataDir         the folder as a canonical path, created when missing, or why it cannot be had
//   DataDir             the same, throwing when it cannot be had
//   DefaultDataDir      $XDG_DATA_HOME/quillrun, else ~/.local/share/quillrun
//   DefaultDataDirFrom  the same rule over given values of XDG_DATA_HOME and HOME (for tests)

#include <filesystem>
#include <optional>

#include "platform/core/Outcome.h"

namespace quill {

class AppFolders {
public:
    // Chooses the data folder; an empty path goes back to the default.
    static void SetDataDir(const std::filesystem::path& dir);
    // The data folder, created with its parents on first use; or one line naming the folder and
    // why it cannot be had (a file in its place, not creatable, no default to be found).
    static Outcome<std::filesystem::path> OpenDataDir();
    // OpenDataDir's folder; std::runtime_error with its line when there is none.
    static std::filesystem::path DataDir();
    // The default folder from the environment; nothing when neither variable gives one.
    static std::optional<std::filesystem::path> DefaultDataDir();
    // The default rule: an absolute XDG_DATA_HOME wins, else HOME/.local/share (null = unset).
    static std::optional<std::filesystem::path> DefaultDataDirFrom(const char* xdgDataHome, const char* home);
};

}  // namespace quill
