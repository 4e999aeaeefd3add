/*
 * Settles on one base address for the download by trying the candidates in a fixed order and
 * stopping at the first that applies. Folders go through Serve, which starts a file server and
 * takes the address from it.
 */
#include "master/MasterSource.h"

#include "platform/net/HttpAddress.h"

namespace quill {
namespace {

MasterSource Serve(const std::filesystem::path& dir) {
    MasterSource source;
    auto server = std::make_unique<LoopbackFileServer>();
    std::string error;
    if (!server->Start(dir, 0, &error)) {
        source.error = "cannot serve the master folder " + dir.string() + ": " + error;
        return source;
    }
    source.baseUrl = server->BaseUrl();
    // The server moves into the result, so the address works only while the caller keeps that
    // MasterSource.
    source.server = std::move(server);
    return source;
}

}  // namespace

MasterSource OpenMasterSource(const std::string& cdnUrl, const std::string& cdnDir,
                              const std::filesystem::path& packedDir, const DeliverySettings& settings) {
    MasterSource source;
    if (!cdnUrl.empty()) {
        if (!IsHttpAddress(cdnUrl)) {
            source.error = "the master data address \"" + cdnUrl + "\" is not an http:// or https:// address";
            return source;
        }
        source.baseUrl = cdnUrl;
        while (source.baseUrl.size() > 1 && source.baseUrl.back() == '/') source.baseUrl.pop_back();
        return source;
    }
    if (!cdnDir.empty()) return Serve(cdnDir);
    std::error_code ec;
    // Unlike `cdnDir`, a `packedDir` that is no folder is passed over without an error.
    if (!packedDir.empty() && std::filesystem::is_directory(packedDir, ec)) return Serve(packedDir);
    source.baseUrl = settings.cdnBaseUrl;
    return source;
}

}  // namespace quill
