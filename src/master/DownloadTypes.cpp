/*
 * Matches the exact value, so a combination of bits such as 3 gives "unknown".
 */
#include "master/DownloadTypes.h"

namespace quill {

const char* DownloadTypeName(DownloadTypes type) {
    switch (type) {
        case DownloadTypes::Version: return "version";
        case DownloadTypes::Game: return "game";
        case DownloadTypes::BroadCast: return "broadcast";
    }
    return "unknown";
}

}  // namespace quill
