// Fuzzes the object-tree asset reader: the bytes of a JSON asset file as the registry reads one
// from disk (bounded JSON parse, the template document, every component's field reader). A
// file is either a template, another kind of asset, or refused with a reason; nothing crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetRegistry.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("quill-fuzz-asset-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Folder() / "fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    quill::AssetRegistry registry(Folder());
    if (registry.LoadTemplate("fuzzed") == nullptr && registry.LastError().empty()) std::abort();  // a refusal says why
    registry.Exists("fuzzed");
    return 0;
}
