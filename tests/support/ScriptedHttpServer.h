#pragma once
// Loopback servers that misbehave on purpose, for the failure paths of downloads: a canned raw
// reply, a reply cut short, a server that never answers, and an address where nobody listens.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackListener.h"

namespace quill::testing {

// Answers every request with the same raw bytes (status line, headers and body as given).
class ScriptedHttpServer {
public:
    enum class Mode { Reply, NeverAnswer };

    explicit ScriptedHttpServer(std::string rawReply, Mode mode = Mode::Reply)
        : reply_(std::move(rawReply)), mode_(mode) {
        listener_.Start([this](LoopbackConnection& c) { Answer(c); });
    }

    // A server that reads the request and then keeps the connection open without a word.
    static ScriptedHttpServer Silent() { return ScriptedHttpServer("", Mode::NeverAnswer); }
    // A complete reply with the given status and body.
    static std::string Reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // A reply that announces `announced` body bytes and sends only `body` before closing.
    static std::string CutShort(const std::string& body, size_t announced) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    std::string Url(const std::string& path = "/file") const { return listener_.BaseUrl() + path; }
    int Requests() const { return requests_; }  // requests seen so far

private:
    ScriptedHttpServer(ScriptedHttpServer&&) = delete;

    void Answer(LoopbackConnection& connection) {
        if (!connection.ReadUntil("\r\n\r\n", 16 * 1024, 5000)) return;
        ++requests_;
        if (mode_ == Mode::NeverAnswer) {
            // Drains whatever else arrives until the client gives up or the test ends.
            while (connection.WaitReadable(-1)) {
                if (!connection.ReadUntil("\r\n\r\n", 16 * 1024, 0)) return;
            }
            return;
        }
        connection.SendAll(reply_, 5000);
    }

    std::string reply_;
    Mode mode_;
    std::atomic<int> requests_{0};
    LoopbackListener listener_;
};

// A loopback port that was free a moment ago.
inline uint16_t FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// An http:// address on loopback where no one listens.
inline std::string RefusingUrl() { return "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/file"; }

// Polls until no request is left, waiting on the network between polls (bounded: gives up
// after about 20 s so a broken test fails instead of hanging).
inline void PollUntilIdle(HttpClient& client) {
    for (int i = 0; i < 1000 && client.Pending() > 0; ++i) client.Poll(20);
}

}  // namespace quill::testing
