#pragma once
// The master archives as bits, for the ready flags of the master data model.

#include <cstdint>

namespace quill {

enum class DownloadTypes : uint32_t {
    Version = 1,        // the small archive fetched at every start
    Game = 2,           // the large archive fetched when the version archive asks for it
    BroadCast = 65535,  // every bit
};

// Lower-case name of a single archive type ("version", "game"; "broadcast" for all bits).
const char* DownloadTypeName(DownloadTypes type);

}  // namespace quill
