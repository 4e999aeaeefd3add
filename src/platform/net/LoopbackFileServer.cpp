/*
 * Answers one HTTP request per loopback connection with a file from a single root folder. Start
 * fixes the root and gives the listener a callback to Answer, which reads the request head, splits
 * the request line, maps the target to a file through ResolveServedPath and sends a head, then the
 * body for GET. Answer runs on the listener thread and reads root_ without a lock, so root_ is set
 * before the listener starts. Reads and writes carry time limits, because a stalled client holds
 * up the one serving thread.
 */
#include "platform/net/LoopbackFileServer.h"

#include <fstream>
#include <vector>

namespace quill {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxRequestHead = 16 * 1024;
constexpr int kRequestTimeoutMs = 5000;
constexpr int kSendTimeoutMs = 10000;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes one path segment; nothing for a bad escape or a decoded NUL, slash or
// backslash (they would change which file the segment names).
std::optional<std::string> DecodeSegment(const std::string& segment) {
    std::string out;
    for (size_t i = 0; i < segment.size(); ++i) {
        char c = segment[i];
        if (c == '%') {
            // Both digits must lie inside the segment: for "%41" i + 2 is 2 and the size 3, so it
            // passes, while "%4" is refused.
            if (i + 2 >= segment.size()) return std::nullopt;
            const int high = HexDigit(segment[i + 1]);
            const int low = HexDigit(segment[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so "%2F" is refused, while "%252F" decodes once to the plain text
        // "%2F" and passes.
        if (c == '\0' || c == '/' || c == '\\') return std::nullopt;
        out.push_back(c);
    }
    return out;
}

// Compares whole path components, so /srv/database is not inside /srv/data although the text
// begins the same. Both paths must be canonical, since links and dots are not resolved here.
bool IsInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".zip") return "application/zip";
    if (ext == ".json") return "application/json";
    if (ext == ".txt" || ext == ".tsv") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

std::string StatusHead(int code, const char* reason, const std::string& contentType,
                       uintmax_t length, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n" + extra +
           "Connection: close\r\n\r\n";
}

void SendError(LoopbackConnection& connection, int code, const char* reason,
               const std::string& extra = "") {
    // The length is taken from this text: "404 Not Found" and its newline make 14 bytes. Header
    // lines passed in `extra` must end in CRLF themselves.
    const std::string body = std::to_string(code) + " " + reason + "\n";
    connection.SendAll(StatusHead(code, reason, "text/plain; charset=utf-8", body.size(), extra) + body,
                       kSendTimeoutMs);
}

bool SendFile(LoopbackConnection& connection, const fs::path& file, uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> buffer(64 * 1024);
    while (size > 0 && in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) return false;
        // Each piece of up to 64 KiB gets a fresh time limit, so a big file may take long as long
        // as the client keeps reading.
        if (!connection.SendAll(buffer.data(), got, kSendTimeoutMs)) return false;
        size -= got;
    }
    return size == 0;
}

}  // namespace

std::optional<fs::path> ResolveServedPath(const fs::path& root, const std::string& target) {
    const std::string path = target.substr(0, target.find_first_of("?#"));
    if (path.empty() || path.front() != '/') return std::nullopt;
    fs::path resolved = root;
    size_t start = 1;
    // The bound includes path.size() so that a trailing slash yields a last empty segment: "/a/"
    // gives "a" at 1, then "" at 3, and empty segments are skipped.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const auto segment = DecodeSegment(path.substr(start, end - start));
        // The segment is already decoded here, so "%2e%2e" is refused like a plain "..".
        if (!segment || *segment == "..") return std::nullopt;
        if (!segment->empty() && *segment != ".") resolved /= *segment;
        start = end + 1;
    }
    std::error_code ec;
    // Resolves symbolic links and fails for a missing file, so IsInside judges where the file
    // really lies.
    const fs::path canonical = fs::canonical(resolved, ec);
    if (ec || !IsInside(root, canonical) || !fs::is_regular_file(canonical, ec)) return std::nullopt;
    return canonical;
}

bool LoopbackFileServer::Start(const fs::path& root, uint16_t port, std::string* error) {
    std::error_code ec;
    // ResolveServedPath compares this root with canonical paths, so it has to be canonical too.
    root_ = fs::canonical(root, ec);
    if (ec || !fs::is_directory(root_)) {
        if (error) *error = "not a folder: " + root.string();
        return false;
    }
    return listener_.Start([this](LoopbackConnection& c) { Answer(c); }, port, error);
}

void LoopbackFileServer::Answer(LoopbackConnection& connection) const {
    const auto head = connection.ReadUntil("\r\n\r\n", kMaxRequestHead, kRequestTimeoutMs);
    if (!head) return;
    const size_t lineEnd = head->find("\r\n");
    const std::string line = head->substr(0, lineEnd);
    const size_t firstSpace = line.find(' ');
    const size_t secondSpace = line.find(' ', firstSpace + 1);
    // The tests for npos come first because compare throws when its start lies past the end of the
    // line.
    if (firstSpace == std::string::npos || secondSpace == std::string::npos ||
        line.compare(secondSpace + 1, 5, "HTTP/") != 0) {
        SendError(connection, 400, "Bad Request");
        return;
    }
    const std::string method = line.substr(0, firstSpace);
    // For "GET /a.zip HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4.
    const std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    if (method != "GET" && method != "HEAD") {
        SendError(connection, 405, "Method Not Allowed", "Allow: GET, HEAD\r\n");
        return;
    }
    const auto file = ResolveServedPath(root_, target);
    std::error_code ec;
    // Measured before any byte is sent, so a failure here can still become a 404.
    const uintmax_t size = file ? fs::file_size(*file, ec) : 0;
    if (!file || ec) {
        SendError(connection, 404, "Not Found");
        return;
    }
    if (!connection.SendAll(StatusHead(200, "OK", ContentType(*file), size), kSendTimeoutMs)) return;
    // The status has already gone out, so a failed body can only show as fewer bytes than
    // Content-Length.
    if (method == "GET") SendFile(connection, *file, size);
}

}  // namespace quill
