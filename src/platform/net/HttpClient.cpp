/*
 * Runs HTTP GET requests side by side on one libcurl multi handle, without starting a thread of
 * its own. Get registers a transfer under a new id and returns; the work then advances only while
 * Poll is called. Poll moves finished transfers out of the map and calls their completions at the
 * end. Cancelling a request or destroying the client drops transfers without calling their
 * completions.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace quill {

// State of one request. Curl holds raw pointers to this object and its error buffer, so it lives
// behind a unique_ptr and must stay in place until the easy handle is cleaned up. A null easy
// marks a request that never started.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    Completion done;
    HttpResponse response;
    size_t maxBodyBytes = 0;
    bool bodyTooLong = false;
    std::string startError;  // set when the request could not be handed to curl
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Curl's global setup has to come before its other calls; call_once keeps it to one run even if
// several clients are created at the same time.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    auto& body = transfer->response.body;
    // The limit is tested before appending, and 0 means no limit. With a limit of 100 and 90 bytes
    // stored, a chunk of 20 is refused whole and the body stays at 90.
    if (transfer->maxBodyBytes != 0 && body.size() + bytes > transfer->maxBodyBytes) {
        transfer->bodyTooLong = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// Never returns less than 1, because curl reads a timeout of 0 as no timeout: 1.5 s gives 1500,
// 0.0004 s gives 1.
long Milliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    return ms < 1.0 ? 1L : static_cast<long>(ms);
}

// Fills the transport outcome of a finished transfer from curl's result.
void FinishResponse(HttpClient::Transfer& transfer, CURLcode result) {
    HttpResponse& response = transfer.response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // Describes the transport alone: a 404 that arrives completely still counts as ok, and the
    // caller has to look at statusCode.
    response.transportOk = result == CURLE_OK;
    if (response.transportOk) return;
    // Tested first, since curl itself would report just a general write error.
    if (transfer.bodyTooLong) {
        response.error = "response body exceeds " + std::to_string(transfer.maxBodyBytes) + " bytes";
        return;
    }
    // Curl does not fill the buffer for every failure, so the generic text for the code stands in.
    response.error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
}

}  // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each easy handle is detached from the multi handle before it is freed, and the multi handle
    // goes last.
    for (auto& [id, transfer] : transfers_) {
        if (!transfer->easy) continue;
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    curl_multi_cleanup(Multi(multi_));
}

HttpClient::RequestId HttpClient::Get(const std::string& url, const HttpRequestOptions& options,
                                      Completion done) {
    const RequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->maxBodyBytes = options.maxBodyBytes;
    CURL* easy = curl_easy_init();
    // A failed start is stored like any other request, so the caller still gets an id and hears of
    // the error from the next Poll, not from inside Get.
    if (!easy || !multi_) {
        transfer->startError = "could not create a transfer";
        if (easy) curl_easy_cleanup(easy);
        transfers_.emplace(id, std::move(transfer));
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    // Keeps curl from using signals for timeouts, which matters in a program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Loopback servers are never reached through a proxy, whatever the environment says.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Poll gets only the easy handle back from curl; the id stored here leads it to the map entry.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    transfer->easy = easy;
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        transfer->startError = "could not start the transfer";
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::Poll(int waitMs) {
    std::vector<std::pair<Completion, HttpResponse>> finished;
    // Requests that never started have no curl message to wait for, so they are collected here.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->easy) {
            ++it;
            continue;
        }
        it->second->response.error = it->second->startError;
        finished.emplace_back(std::move(it->second->done), std::move(it->second->response));
        it = transfers_.erase(it);
    }
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    // Waits at most waitMs, and only if a transfer is still running; the second perform handles
    // whatever arrived meanwhile.
    if (waitMs > 0 && running > 0) {
        curl_multi_poll(Multi(multi_), nullptr, 0, waitMs, nullptr);
        curl_multi_perform(Multi(multi_), &running);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        const auto it = transfers_.find(static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData)));
        if (it == transfers_.end()) continue;
        Transfer& transfer = *it->second;
        // Must come before the handle is removed: the status is read from the easy handle, and
        // removing it invalidates message.
        FinishResponse(transfer, message->data.result);
        curl_multi_remove_handle(Multi(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        finished.emplace_back(std::move(transfer.done), std::move(transfer.response));
        transfers_.erase(it);
    }
    // Callbacks run last, so one may start or cancel requests freely.
    for (auto& [done, response] : finished) {
        // The request has already left transfers_, so cancelling it from a callback returns false,
        // and a completion collected in the same Poll still runs.
        if (done) done(response);
    }
}

bool HttpClient::Cancel(RequestId id) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    if (it->second->easy) {
        curl_multi_remove_handle(Multi(multi_), it->second->easy);
        curl_easy_cleanup(it->second->easy);
    }
    transfers_.erase(it);
    return true;
}

// Includes requests that failed to start, until the next Poll reports them.
size_t HttpClient::Pending() const { return transfers_.size(); }

}  // namespace quill
