/*
 * Drives HttpClient against scripted servers and checks what reaches the callback: status and
 * body, the split between HTTP errors and transport failures, the body limit, cancelling and
 * polling. Three tests go through FetchOnce, which starts one GET, polls until the client is idle
 * and hands back the response with a count of callbacks. The other two hold a client themselves,
 * because they look at its state between Get and the end of polling.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include "support/ScriptedHttpServer.h"

namespace quill {
namespace {

using testing::PollUntilIdle;
using testing::RefusingUrl;
using testing::ScriptedHttpServer;

struct Outcome {
    int calls = 0;
    HttpResponse response;
};

// The count goes up with each callback, so a caller can tell an answer that never came (0) or came
// twice (2) from the single one it expects.
Outcome FetchOnce(const std::string& url, HttpRequestOptions options = {}) {
    HttpClient client;
    Outcome outcome;
    client.Get(url, options, [&](const HttpResponse& r) {
        ++outcome.calls;
        outcome.response = r;
    });
    PollUntilIdle(client);
    return outcome;
}

TEST(HttpClient, DeliversTheBodyAndStatusOfAnAnsweredRequest) {
    ScriptedHttpServer server(ScriptedHttpServer::Reply(200, "hello"));
    const Outcome o = FetchOnce(server.Url());
    ASSERT_EQ(o.calls, 1);
    EXPECT_TRUE(o.response.transportOk) << o.response.error;
    EXPECT_FALSE(o.response.IsHttpError());
    EXPECT_EQ(o.response.statusCode, 200);
    EXPECT_EQ(std::string(o.response.body.begin(), o.response.body.end()), "hello");
}

TEST(HttpClient, TellsHttpErrorsFromTransportFailures) {
    struct Case {
        const char* name;
        std::string url;
        bool transportOk;
        long status;
    };
    ScriptedHttpServer notFound(ScriptedHttpServer::Reply(404, "no"));
    ScriptedHttpServer serverError(ScriptedHttpServer::Reply(500, "broken"));
    ScriptedHttpServer noContent(ScriptedHttpServer::Reply(204, ""));
    ScriptedHttpServer cutShort(ScriptedHttpServer::CutShort("0123456789", 100));
    ScriptedHttpServer silent = ScriptedHttpServer::Silent();
    // A status and a failed transfer can go together: the truncated body expects 200 with
    // transportOk false. Rows where no status line could arrive expect 0.
    const Case cases[] = {
        {"404", notFound.Url(), true, 404},
        {"500", serverError.Url(), true, 500},
        {"204", noContent.Url(), true, 204},
        {"truncated body", cutShort.Url(), false, 200},
        {"time-out", silent.Url(), false, 0},
        {"refused", RefusingUrl(), false, 0},
        {"not http", "file:///etc/hostname", false, 0},
        {"malformed address", "http://[::1", false, 0},
    };
    for (const Case& c : cases) {
        // The short limit is for the silent server, which would otherwise hold the loop for the
        // whole default time-out. The other rows run under it as well.
        const Outcome o = FetchOnce(c.url, {.timeoutSeconds = 0.3});
        EXPECT_EQ(o.calls, 1) << c.name;
        EXPECT_EQ(o.response.transportOk, c.transportOk) << c.name << ": " << o.response.error;
        EXPECT_EQ(o.response.statusCode, c.status) << c.name;
        // The error text is empty exactly when the transport worked, so a 404 or 500 leaves it
        // empty too.
        EXPECT_EQ(o.response.error.empty(), c.transportOk) << c.name;
    }
    // Shows that the time-out row did reach the server and that the request was not repeated.
    EXPECT_EQ(silent.Requests(), 1);
}

TEST(HttpClient, FailsABodyOverTheLimit) {
    ScriptedHttpServer server(ScriptedHttpServer::Reply(200, std::string(5000, 'x')));
    // The limit is inclusive: 5000 bytes fail against 4999 but pass against 5000.
    const Outcome over = FetchOnce(server.Url(), {.maxBodyBytes = 4999});
    EXPECT_FALSE(over.response.transportOk);
    EXPECT_NE(over.response.error.find("exceeds 4999 bytes"), std::string::npos) << over.response.error;
    const Outcome exact = FetchOnce(server.Url(), {.maxBodyBytes = 5000});
    EXPECT_TRUE(exact.response.transportOk) << exact.response.error;
    EXPECT_EQ(exact.response.body.size(), 5000u);
}

TEST(HttpClient, CallsBackOnlyFromPollAndNeverAfterCancel) {
    ScriptedHttpServer server(ScriptedHttpServer::Reply(200, "x"));
    HttpClient client;
    int kept = 0;
    int cancelled = 0;
    int chained = 0;
    client.Get(server.Url(), {}, [&](const HttpResponse&) {
        ++kept;
        // A callback may start the next request.
        client.Get(server.Url(), {}, [&](const HttpResponse& r) { chained += r.statusCode == 200; });
    });
    const auto dropped = client.Get(server.Url(), {}, [&](const HttpResponse&) { ++cancelled; });
    EXPECT_EQ(kept, 0);  // nothing is delivered from Get itself
    // Only the two outer requests count here; the chained one does not exist until the first
    // callback runs.
    EXPECT_EQ(client.Pending(), 2u);
    EXPECT_TRUE(client.Cancel(dropped));
    // The first Cancel used up the handle, so a second one finds nothing to cancel and says so.
    EXPECT_FALSE(client.Cancel(dropped));
    // The client is not idle after the first answer, since its callback has opened another
    // request; polling has to go on until that one is answered too.
    PollUntilIdle(client);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, PollWithoutWaitReturnsWhileARequestIsStillOpen) {
    ScriptedHttpServer silent = ScriptedHttpServer::Silent();
    HttpClient client;
    int calls = 0;
    // Thirty seconds is far longer than ten polls without waiting, so the request cannot end by
    // time-out inside the loop.
    client.Get(silent.Url(), {.timeoutSeconds = 30}, [&](const HttpResponse&) { ++calls; });
    for (int frame = 0; frame < 10; ++frame) client.Poll(0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.Pending(), 1u);
}  // destroying the client with a request open must not call back or hang

}  // namespace
}  // namespace quill
