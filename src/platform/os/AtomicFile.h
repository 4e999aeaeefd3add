#pragma once
// Writing a whole file so that a crash or a full disk never leaves it half-written.
//
//   WriteFileAtomically   temp file beside the target, flushed to disk, renamed over the target
//   ReadWholeFile         the content of a file, or nothing when it cannot be read

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// Replaces the file's content at once; false (and why, in `error` when given) on failure, in
// which case the old file is untouched. The file is readable by its owner only.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
// The bytes of a file; nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace quill
