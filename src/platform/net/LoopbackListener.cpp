#include "platform/net/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace quill {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, for poll(); -1 when there is no deadline.
int RemainingMs(const std::optional<Clock::time_point>& deadline) {
    if (!deadline) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
    // An expired deadline must become 0, because poll takes a negative time-out as no limit.
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Callers fix the deadline once, so all partial reads or sends of one call share a single time
// budget.
std::optional<Clock::time_point> DeadlineAfter(int timeoutMs) {
    if (timeoutMs < 0) return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

// Waits for `events` on `fd` or for the wake pipe; true only when `fd` is ready.
bool WaitFor(int fd, short events, int wakeFd, int timeoutMs) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int n = poll(fds, 2, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // The wake pipe is tested first, so a stop wins even when the socket is ready as well.
        if (fds[1].revents != 0) return false;
        // A hang-up or error counts as ready, leaving the following recv, send or accept to report
        // it.
        return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool LoopbackConnection::WaitReadable(int timeoutMs) const {
    return WaitFor(socket_, POLLIN, wakeFd_, timeoutMs);
}

std::optional<std::string> LoopbackConnection::ReadUntil(const std::string& terminator,
                                                         size_t maxBytes, int timeoutMs) {
    const auto deadline = DeadlineAfter(timeoutMs);
    std::string text;
    char buffer[4096];
    // The limit is tested between reads, so a terminator in the read that crosses it still counts.
    while (text.size() < maxBytes) {
        if (!WaitFor(socket_, POLLIN, wakeFd_, RemainingMs(deadline))) return std::nullopt;
        const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return std::nullopt;
        // Steps back over the old bytes that may begin a split terminator: with 10 bytes held and
        // a 4-byte terminator the search starts at 7.
        const size_t searchFrom = text.size() >= terminator.size() ? text.size() - terminator.size() + 1 : 0;
        text.append(buffer, static_cast<size_t>(n));
        const size_t at = text.find(terminator, searchFrom);
        // Bytes received after the terminator are dropped, so a later read does not see them.
        if (at != std::string::npos) return text.substr(0, at + terminator.size());
    }
    return std::nullopt;
}

bool LoopbackConnection::SendAll(const void* data, size_t size, int timeoutMs) const {
    const auto deadline = DeadlineAfter(timeoutMs);
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (!WaitFor(socket_, POLLOUT, wakeFd_, RemainingMs(deadline))) return false;
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which ends the
        // process by default.
        const ssize_t n = send(socket_, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

LoopbackListener::~LoopbackListener() { Stop(); }

bool LoopbackListener::Start(Handler handler, uint16_t port, std::string* error) {
    // The reason text is built before Stop runs, so the calls in Stop cannot change the errno it
    // describes. Stop copes with a half-finished start because unopened descriptors are -1.
    const auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        Stop();
        return false;
    };
    if (Running()) return fail("listener already running");
    stopping_ = false;
    handler_ = std::move(handler);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return fail(ErrnoText("pipe"));
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    // Non-blocking, so accept4 cannot hang when a client vanishes between poll and accept.
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return fail(ErrnoText("socket"));
    const int on = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return fail(ErrnoText("bind"));
    }
    if (listen(listenFd_, 16) != 0) return fail(ErrnoText("listen"));
    socklen_t length = sizeof address;
    // With port 0 the system picks the port at bind, so the real number is read back here.
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the handler and descriptors without a lock.
    thread_ = std::thread([this] { Serve(); });
    return true;
}

// Sets the flag before the wake byte, so Serve sees it once its wait ends. Call it from outside
// the handler: the listener thread cannot join itself.
void LoopbackListener::Stop() {
    stopping_ = true;
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wakeWrite_, &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    // Resetting each descriptor to -1 keeps a second Stop from closing a number that may have been
    // reused.
    for (int* fd : {&listenFd_, &wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    port_ = 0;
}

std::string LoopbackListener::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackListener::Serve() {
    while (!stopping_) {
        if (!WaitFor(listenFd_, POLLIN, wakeRead_, -1)) continue;
        const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) continue;
        LoopbackConnection connection(client, wakeRead_);
        handler_(connection);
        // The socket ends here, so a handler must not keep the connection after it returns.
        shutdown(client, SHUT_RDWR);
        close(client);
    }
}

}  // namespace quill
