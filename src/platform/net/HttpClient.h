#pragma once
// HttpClient: HTTP GET with a time-out that never blocks the calling thread. Requests run on
// libcurl's multi interface; the owner calls Poll() once per frame, and each finished request
// calls its completion callback from inside Poll, on the thread that polls.
//
//   HttpRequestOptions   time-out, body size limit
//   HttpResponse         transport outcome, status code, body, error text
//   HttpClient           Get, Poll, Cancel, Pending

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quill {

struct HttpRequestOptions {
    double timeoutSeconds = 30.0;  // whole request, from start to the last body byte
    size_t maxBodyBytes = 0;       // a longer body fails the request; 0 = no limit
};

struct HttpResponse {
    bool transportOk = false;    // false: refused, unreachable, timed out, cut short, too long
    long statusCode = 0;         // HTTP status of the final response (0 without one)
    std::vector<uint8_t> body;   // the body bytes as received
    std::string error;           // why the transport failed (empty when transportOk)

    bool IsHttpError() const { return transportOk && statusCode >= 400; }  // 4xx and 5xx
};

class HttpClient {
public:
    using RequestId = uint64_t;                                   // 0 is never a request
    using Completion = std::function<void(const HttpResponse&)>;  // called once per request

    HttpClient();
    ~HttpClient();                                // cancels what is still running (no callbacks)
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of an http:// or https:// address. A request that cannot even start (bad
    // address) completes with a transport failure at the next Poll.
    RequestId Get(const std::string& url, const HttpRequestOptions& options, Completion done);
    // Moves every transfer on and calls the callbacks of the finished ones. Waits for network
    // activity up to `waitMs` when something is running (0: never waits, as a frame needs).
    void Poll(int waitMs = 0);
    // Drops a running request without calling its callback; false when it is not running.
    bool Cancel(RequestId id);
    size_t Pending() const;                       // requests started and not yet completed

    struct Transfer;                              // one running request (internal)

private:
    void* multi_ = nullptr;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace quill
