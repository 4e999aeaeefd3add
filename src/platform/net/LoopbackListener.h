#pragma once
// LoopbackListener: a TCP listener on 127.0.0.1 that accepts connections on its own thread and
// hands each one, in turn, to a handler. The loopback file server is built on it; tests use it
// for servers that misbehave on purpose.
//
//   LoopbackConnection   what a handler gets: bounded reads and writes that give up when the
//                        listener stops
//   LoopbackListener     start on a port (0: any free one), stop, the port in use

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace quill {

class LoopbackConnection {
public:
    LoopbackConnection(int socket, int wakeFd) : socket_(socket), wakeFd_(wakeFd) {}

    // Waits until the peer sent something or closed; false on time-out or when the listener
    // stops. timeoutMs < 0 waits without a limit.
    bool WaitReadable(int timeoutMs) const;
    // Reads until `terminator` has arrived (the text up to and including it), or nothing when
    // the peer closes, `maxBytes` pass without it, the time runs out or the listener stops.
    std::optional<std::string> ReadUntil(const std::string& terminator, size_t maxBytes,
                                         int timeoutMs);
    // Sends every byte; false when the peer is gone, the time runs out or the listener stops.
    bool SendAll(const void* data, size_t size, int timeoutMs) const;
    bool SendAll(const std::string& text, int timeoutMs) const {  // the same for a text
        return SendAll(text.data(), text.size(), timeoutMs);
    }

private:
    int socket_;
    int wakeFd_;
};

class LoopbackListener {
public:
    // Called on the listener thread for each accepted connection; the socket is closed after.
    using Handler = std::function<void(LoopbackConnection&)>;

    LoopbackListener() = default;
    ~LoopbackListener();                                  // stops
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port); false with a reason in `error`.
    bool Start(Handler handler, uint16_t port = 0, std::string* error = nullptr);
    // Wakes the thread and any handler that waits, closes the socket and joins. Idempotent.
    void Stop();
    bool Running() const { return thread_.joinable(); }  // between Start and Stop
    uint16_t Port() const { return port_; }              // the bound port (0 before Start)
    std::string BaseUrl() const;                          // "http://127.0.0.1:<port>"

private:
    void Serve();

    Handler handler_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace quill
