#pragma once
// The app-private files folder, where the data manager keeps the database and the key file.

#include <string>

namespace quill::VelAndroidPath {

// The canonical path of the data folder (created on first use); throws std::runtime_error
// when it cannot be made.
std::string GetInternalFilePath();

}  // namespace quill::VelAndroidPath
