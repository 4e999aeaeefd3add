#pragma once
// ServerTimeSync: sets the game clock (common/VelTimeUtil.h) from the server-time endpoint.
//
// The sync asks the server-time address through an injected HTTP GET (the game's HTTP client in
// the game, a fake in tests). The reply is decrypted with the key material's "ServerTimeKey" and
// "ServerTimeIV"; a good reply sets the clock's offset and passes the maintenance flag on. A reply
// that fails, or that cannot be decrypted or read, calls the failure callback and leaves the
// offset as it was.

#include <functional>
#include <string>

#include "common/VelTimeUtil.h"

namespace quill {

class ServerTimeSync {
public:
    // Starts the server-time request. On a good reply the offset is set, the maintenance flag
    // goes to the maintenance handler and to AfterDownloadAction; on any failure failedCB is
    // called. Either callback may be empty.
    static void GetServerTimeAsync(std::function<void(bool)> AfterDownloadAction,
                                   std::function<void()> failedCB);
    // Handles a reply body: decrypts it with the key material, sets the offset, passes the
    // maintenance flag on. False (and nothing changed) when the reply cannot be used.
    static bool ParseServerTimeData(const std::string& body,
                                    const std::function<void(bool)>& AfterDownloadAction);

    // ---- wiring ------------------------------------------------------------------------------
    static void SetServerTimeRequest(std::string url, HttpGetFunction get);  // address and client
    static void SetMaintenanceHandler(std::function<void(bool)> handler);    // the game manager's
};

}  // namespace quill
