/*
 * Covers the mapping from a request target to a file below the root, then the server that answers
 * over loopback. ServedFolder lays out the files and links both parts use, with a secret.txt
 * beside the root as the thing that must stay out of reach. Ordinary requests go through Fetch and
 * a real HttpClient. Requests that such a client would not send, such as garbage or half a request
 * line, are written to a raw socket from ConnectLoopback.
 */
#include "platform/net/LoopbackFileServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/ScriptedHttpServer.h"
#include "support/TempDir.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::PollUntilIdle;
using testing::TempDir;

HttpResponse Fetch(const std::string& url) {
    HttpClient client;
    HttpResponse result;
    int calls = 0;
    client.Get(url, {}, [&](const HttpResponse& r) {
        result = r;
        ++calls;
    });
    PollUntilIdle(client);
    // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and so cannot
    // be used in a function that returns one.
    EXPECT_EQ(calls, 1);
    return result;
}

// A plain socket connected to 127.0.0.1:port, or -1.
int ConnectLoopback(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Both the address and the port have to be in network byte order.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    // Closed here because the caller gets -1 and has no descriptor to close; on success the caller
    // owns it.
    close(fd);
    return -1;
}

std::string Text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

// A served folder "root" beside a file outside it that no request may reach.
struct ServedFolder {
    // Has to stay above root: members are initialised in the order of declaration, and root is
    // built from dir.
    TempDir dir;
    fs::path root = dir / "root";
    ServedFolder() {
        dir.Write("root/master/prd/version_2.json.encrypted.zip", "archive bytes");
        dir.Write("root/a b.txt", "spaced");
        dir.Write("secret.txt", "outside");
        // "up" points at the folder that holds root, so /up/secret.txt names the outside file
        // without any ".." in the target. "inner-link.txt" is the counterpart that stays inside.
        fs::create_directory_symlink(dir.Path(), root / "up");
        fs::create_symlink(root / "a b.txt", root / "inner-link.txt");
    }
};

TEST(ResolveServedPath, KeepsEveryRequestInsideTheRoot) {
    const ServedFolder folder;
    // The expected paths are built on this root and compared as paths, so it must be free of links
    // itself, for instance when the temporary folder is reached through one.
    const fs::path root = fs::canonical(folder.root);
    struct Case {
        const char* target;
        const char* expected;  // relative to the root; nullptr: refused
    };
    // The query and the fragment are cut off, and "//" and "/./" collapse. Escapes are decoded
    // before the check: "/master%2F..%2F..%2Fsecret.txt" becomes "/master/../../secret.txt" and is
    // refused like the plain form. An escaped NUL, an escape cut short as in "%2", and a target
    // without its leading slash are refused as well.
    const Case cases[] = {
        {"/master/prd/version_2.json.encrypted.zip", "master/prd/version_2.json.encrypted.zip"},
        {"/master/prd/version_2.json.encrypted.zip?t=1700000000", "master/prd/version_2.json.encrypted.zip"},
        {"/master//prd/./version_2.json.encrypted.zip#x", "master/prd/version_2.json.encrypted.zip"},
        {"/a%20b.txt", "a b.txt"},
        {"/inner-link.txt", "a b.txt"},  // a link that stays inside is followed
        {"/../secret.txt", nullptr},
        {"/master/../../secret.txt", nullptr},
        {"/%2e%2e/secret.txt", nullptr},
        {"/master%2F..%2F..%2Fsecret.txt", nullptr},
        {"/up/secret.txt", nullptr},  // a link that leads out of the root
        {"/a%00b.txt", nullptr},
        {"/a%2", nullptr},
        {"/master", nullptr},  // folders are not served
        {"/missing.zip", nullptr},
        {"master/prd/version_2.json.encrypted.zip", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto resolved = ResolveServedPath(root, c.target);
        if (c.expected) {
            ASSERT_TRUE(resolved.has_value()) << c.target;
            EXPECT_EQ(*resolved, root / c.expected) << c.target;
        } else {
            // The message is built only when the expectation fails, and then resolved does hold a
            // path, so reading it is valid.
            EXPECT_FALSE(resolved.has_value()) << c.target << " -> " << resolved->string();
        }
    }
}

TEST(LoopbackFileServer, ServesFilesAndAnswers404ForEverythingElse) {
    const ServedFolder folder;
    LoopbackFileServer server;
    std::string error;
    // Port 0 lets the system pick a free port, which keeps test runs from colliding; Port() and
    // BaseUrl() then give the real one.
    ASSERT_TRUE(server.Start(folder.root, 0, &error)) << error;
    ASSERT_NE(server.Port(), 0);

    const HttpResponse ok = Fetch(server.BaseUrl() + "/master/prd/version_2.json.encrypted.zip?t=5");
    EXPECT_TRUE(ok.transportOk) << ok.error;
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_EQ(Text(ok), "archive bytes");

    // An absent file, a link out of the root, an escaped ".." and a folder get the same 404, so
    // the answer does not tell them apart.
    for (const char* path : {"/missing.zip", "/up/secret.txt", "/%2e%2e/secret.txt", "/master"}) {
        const HttpResponse missing = Fetch(server.BaseUrl() + path);
        EXPECT_TRUE(missing.IsHttpError()) << path;
        EXPECT_EQ(missing.statusCode, 404) << path;
    }
    server.Stop();
    EXPECT_FALSE(server.Running());
    // "a b.txt" lies inside the root, so the failure comes from the stopped server and not from
    // the path.
    EXPECT_FALSE(Fetch(server.BaseUrl() + "/a%20b.txt").transportOk);
}

TEST(LoopbackFileServer, RejectsOtherMethodsAndMalformedRequests) {
    const ServedFolder folder;
    LoopbackFileServer server;
    ASSERT_TRUE(server.Start(folder.root));
    struct Case {
        std::string request;
        std::string statusLine;
    };
    // The POST names a file that exists, so the 405 is due to the method alone. The HEAD request
    // carries no Host header and is still answered.
    const Case cases[] = {
        {"POST /a%20b.txt HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"garbage\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"HEAD /a%20b.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        const int fd = ConnectLoopback(server.Port());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(send(fd, c.request.data(), c.request.size(), 0), static_cast<ssize_t>(c.request.size()));
        std::string reply;
        char buffer[512];
        // Reads until the server closes the connection, when recv gives 0. A server that kept it
        // open after the reply would block this loop.
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, n);
        close(fd);
        // With no reply at all, find gives npos and the empty string is compared, which fails with
        // a readable message.
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), c.statusLine) << c.request;
        if (c.request.rfind("HEAD", 0) == 0) {
            // The file holds "spaced", six bytes: HEAD announces the length a GET would have.
            EXPECT_NE(reply.find("Content-Length: 6\r\n"), std::string::npos);
            // Skips the four characters of the blank line that ends the headers; whatever follows
            // would be a body.
            EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), "");  // no body after HEAD
        }
    }
}

TEST(LoopbackFileServer, StopsWhileAClientHoldsAConnectionOpen) {
    const ServedFolder folder;
    LoopbackFileServer server;
    ASSERT_TRUE(server.Start(folder.root));
    const int fd = ConnectLoopback(server.Port());
    ASSERT_GE(fd, 0);
    send(fd, "GET /a", 6, 0);  // an unfinished request: the server waits for the rest
    server.Stop();              // must wake the waiting handler instead of hanging
    EXPECT_FALSE(server.Running());
    close(fd);
}

TEST(LoopbackFileServer, ReportsWhyItCannotStart) {
    const ServedFolder folder;
    LoopbackFileServer first;
    ASSERT_TRUE(first.Start(folder.root));
    std::string error;
    LoopbackFileServer second;
    // The first server still holds this port, so the second cannot bind to it.
    EXPECT_FALSE(second.Start(folder.root, first.Port(), &error));
    EXPECT_NE(error.find("bind"), std::string::npos) << error;
    // The same object is started again after its failed start, and error now has to give the new
    // reason.
    EXPECT_FALSE(second.Start(folder.dir / "no-such-folder", 0, &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace quill
