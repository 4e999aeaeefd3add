/*
 * Asks the server for its time, decrypts the reply and sets the game clock's offset from it.
 * GetServerTimeAsync sends the request through the injected GET and hands a 2xx body to
 * ParseServerTimeData, which sets the offset before it passes the maintenance flag on. The
 * address, the client and the maintenance handler sit in one process-wide state, so
 * SetServerTimeRequest must have run before a request can go out.
 */
#include "master/ServerTimeSync.h"

#include <utility>

#include "master/ServerTimeReply.h"
#include "storage/SaveFileUtility.h"

namespace quill {
namespace {

struct SyncState {
    std::string serverTimeUrl;
    HttpGetFunction httpGet;
    std::function<void(bool)> maintenanceHandler;
};

SyncState& State() {
    static SyncState state;
    return state;
}

}  // namespace

void ServerTimeSync::GetServerTimeAsync(std::function<void(bool)> AfterDownloadAction,
                                     std::function<void()> failedCB) {
    const SyncState& state = State();
    // Without a client and an address no request starts, and failedCB runs before this call
    // returns.
    if (!state.httpGet || state.serverTimeUrl.empty()) {
        if (failedCB) failedCB();
        return;
    }
    state.httpGet(state.serverTimeUrl, 0.0,
                  [action = std::move(AfterDownloadAction), failed = std::move(failedCB)](
                      int status, const std::string& body) {
                      // Status 0, which the data manager reports when no reply came, lies outside
                      // 200 to 299 and so ends in the failure callback, as 404 does.
                      const bool answered = status >= 200 && status < 300;
                      if (answered && ParseServerTimeData(body, action)) return;
                      if (failed) failed();
                  });
}

bool ServerTimeSync::ParseServerTimeData(const std::string& body,
                                      const std::function<void(bool)>& AfterDownloadAction) {
    const TaggedRead<std::string> key =
        SaveFileUtility::ReadKeyMaterial(SaveFileUtility::ServerTimeKeyTag);
    const TaggedRead<std::string> iv = SaveFileUtility::ReadKeyMaterial(SaveFileUtility::ServerTimeIVTag);
    if (!key.ok() || !iv.ok()) return false;
    const ServerTimeParse parsed = ParseServerTimeReply(body, key.value, iv.value);
    if (!parsed.value) return false;
    // The offset is set first, so both callbacks below run with the clock already corrected.
    VelTimeUtil::InitDiffTimeFromServer(parsed.value->ServerTime);
    if (State().maintenanceHandler) State().maintenanceHandler(parsed.value->IsInMaintenance);
    if (AfterDownloadAction) AfterDownloadAction(parsed.value->IsInMaintenance);
    return true;
}

void ServerTimeSync::SetServerTimeRequest(std::string url, HttpGetFunction get) {
    State().serverTimeUrl = std::move(url);
    State().httpGet = std::move(get);
}

void ServerTimeSync::SetMaintenanceHandler(std::function<void(bool)> handler) {
    State().maintenanceHandler = std::move(handler);
}

}  // namespace quill
