#pragma once
// LoopbackFileServer: serves the files of one folder over HTTP/1.1 on 127.0.0.1, so the game
// can download from a local folder exactly as from a remote server.
//
//   ResolveServedPath    the file a request target names inside the root, or nothing
//   LoopbackFileServer   start on a folder, stop, the base address to download from
//
// GET and HEAD only; the query and fragment of a target are ignored; one request per
// connection ("Connection: close"); no directory listings. Any target that would leave the
// root (dot-dot segments, encoded slashes or NULs, symbolic links pointing outside) is a 404.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/net/LoopbackListener.h"

namespace quill {

// The regular file inside `root` (already canonical) that the request target names, or nothing
// when the target is malformed, escapes the root or names no regular file.
std::optional<std::filesystem::path> ResolveServedPath(const std::filesystem::path& root,
                                                       const std::string& target);

class LoopbackFileServer {
public:
    // Serves `root` on 127.0.0.1:port (0 picks a free port); false with a reason in `error`
    // when the folder does not exist or the port cannot be bound.
    bool Start(const std::filesystem::path& root, uint16_t port = 0, std::string* error = nullptr);
    void Stop() { listener_.Stop(); }                         // ends serving; idempotent
    bool Running() const { return listener_.Running(); }      // between Start and Stop
    uint16_t Port() const { return listener_.Port(); }        // the bound port
    std::string BaseUrl() const { return listener_.BaseUrl(); }  // "http://127.0.0.1:<port>"

private:
    void Answer(LoopbackConnection& connection) const;

    std::filesystem::path root_;
    LoopbackListener listener_;
};

}  // namespace quill
