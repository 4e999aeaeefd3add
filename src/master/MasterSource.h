#pragma once
// MasterSource: the delivery network this run downloads master data from. An address given on
// the command line wins; a packed folder (given, or the one the build packs next to the
// program) is served by the embedded loopback file server; otherwise the settings' address.

#include <filesystem>
#include <memory>
#include <string>

#include "master/DeliverySettings.h"
#include "platform/net/LoopbackFileServer.h"

namespace quill {

struct MasterSource {
    std::string baseUrl;                         // the delivery network's base address
    std::unique_ptr<LoopbackFileServer> server;  // serving the packed folder, when one is used
    std::string error;                           // why no source could be opened
    bool ok() const { return error.empty(); }
};

// `cdnUrl` (--cdn-url), else `cdnDir` (--cdn-dir), else `packedDir` when it exists, else the
// settings' address.
MasterSource OpenMasterSource(const std::string& cdnUrl, const std::string& cdnDir,
                              const std::filesystem::path& packedDir, const DeliverySettings& settings);

}  // namespace quill
