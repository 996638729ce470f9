/*
 * Runs CurlHttp against local servers: one with canned replies and one that accepts connections
 * but stays silent. Requests are started with an id, run in the background and leave an outcome to
 * be collected, whose body is empty as an optional if the request failed. The tests cover which
 * replies count as good, how posts differ from fetches, and what timeouts, cancelling and
 * destruction do to requests under way.
 */
#include "backends/desktop/curl_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <future>

#include "backends/desktop/descriptor.h"
#include "runtime/time.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

// Exactly this many bytes still pass; one more fails a fetch.
constexpr std::size_t kMaxBytes = 50000;
constexpr Millis kPatience = 30s;

/// Takes connections on loopback and never says a word.
class SilentServer {
public:
    SilentServer() {
        // The port is left at 0, so the system picks a free one. getsockname then writes it into
        // the same struct, which is why the address is put together last.
        sockaddr_in place{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof place;
        auto* const general = reinterpret_cast<sockaddr*>(&place);
        EXPECT_EQ(::bind(socket.get(), general, size), 0);
        // The system completes connections for a listening socket by itself, so clients connect
        // although accept is not called.
        EXPECT_EQ(::listen(socket.get(), SOMAXCONN), 0);
        EXPECT_EQ(::getsockname(socket.get(), general, &size), 0);
        address = "http://127.0.0.1:" + std::to_string(ntohs(place.sin_port));
    }

    std::string address;

private:
    Descriptor socket{::socket(AF_INET, SOCK_STREAM, 0)};
};

// Waits for one request at a time. Outcome 0 is the right one because each call takes away its
// own, and at() throws if none came in time.
std::optional<std::string> fetch(CurlHttp& http, const std::string& address,
                                 std::optional<std::string> form = std::nullopt) {
    http.start({1, address, std::move(form), kMaxBytes});
    http.waitUntilIdle(kPatience);
    return http.takeOutcomes().at(0).body;
}

TEST(CurlHttp, GivesABodyOnlyForAGoodReplyOverHttp) {
    CannedServer server;
    const std::string home = server.address();
    const std::string largest(kMaxBytes, '\0');
    server.answer("/ok", "a=1");
    server.answer("/empty", "");
    server.answer("/largest", largest);
    server.answer("/oversize", largest + "x");
    server.answer("/error", "a=1", 500);
    server.answer("/nowhere", "a=1", 302);
    server.redirect("/moved", home + "/ok");
    server.redirect("/loop", home + "/loop");
    server.redirect("/file", "file:///etc/passwd");
    // Followed, this would request "/ok" from the same server and succeed, so a failure shows that
    // the redirect was refused.
    server.redirect("/gopher", "gopher" + home.substr(4) + "/_GET%20/ok%20HTTP/1.0%0d%0a");

    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {home + "/ok", "a=1"},      {home + "/empty", ""},
        {home + "/moved", "a=1"},   {home + "/largest", largest},
        {home + "/oversize", {}},   {home + "/error", {}},
        {home + "/missing", {}},    {home + "/nowhere", {}},
        {home + "/loop", {}},       {home + "/file", {}},
        {home + "/gopher", {}},     {"file:///etc/passwd", {}},
        {"http://127.0.0.1:1", {}}, {home.substr(sizeof "http:/") + "/ok", {}},
    };
    CurlHttp http;
    for (const auto& [address, body] : cases) EXPECT_EQ(fetch(http, address), body) << address;
}

TEST(CurlHttp, APostKeepsItsFormAcrossARedirect) {
    CannedServer server;
    server.redirect("/old", server.address() + "/new");
    server.answer("/new", "taken");
    CurlHttp http;
    // A post that succeeds gives an empty body, whatever the server said.
    EXPECT_EQ(fetch(http, server.address() + "/old", "score=7"), "");
    const CannedServer::Seen seen = server.requests().back();
    EXPECT_EQ(seen.method + " " + seen.target + " " + seen.body, "POST /new score=7");
    EXPECT_EQ(seen.mediaType, "application/x-www-form-urlencoded");
}

TEST(CurlHttp, APostIsDoneOnceItsReplyHasArrivedHoweverLongItIs) {
    CannedServer server;
    // One byte too long for a fetch, yet the post to the same address counts as done.
    const std::string oversize(kMaxBytes + 1, 'x');
    server.answer("/save", oversize);
    CurlHttp http;
    EXPECT_EQ(fetch(http, server.address() + "/save", "score=7"), "");
    EXPECT_EQ(fetch(http, server.address() + "/save"), std::nullopt);
}

TEST(CurlHttp, SilenceIsAFailure) {
    const SilentServer silent;
    CurlHttp http(nullptr, 50ms);
    EXPECT_EQ(fetch(http, silent.address), std::nullopt);
}

TEST(CurlHttp, ASilentRequestHoldsUpNoOtherAndCanBeCancelled) {
    const SilentServer silent;
    CannedServer server;
    server.answer("/ok", "a=1");
    std::promise<void> woken;
    // With an hour's timeout, the wake-up within kPatience must come from the second request. A
    // promise can be set once, so a second wake-up would throw.
    CurlHttp http([&woken] { woken.set_value(); }, 1h);
    http.start({1, silent.address, {}, kMaxBytes});
    http.start({2, server.address() + "/ok", {}, kMaxBytes});
    ASSERT_EQ(woken.get_future().wait_for(kPatience), std::future_status::ready);

    http.cancel(1);
    // Returns early only if the cancelled request no longer counts as running.
    http.waitUntilIdle(1h);
    const std::vector<HttpOutcome> outcomes = http.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(outcomes[0].id, 2U);
}

TEST(CurlHttp, APostMadeJustBeforeTheEndStillArrives) {
    CannedServer server;
    // The temporary is destroyed at the semicolon, so its destructor has to see the post through
    // before the requests are counted.
    CurlHttp().start({1, server.address() + "/save", "score=7", kMaxBytes});
    EXPECT_EQ(server.requests().size(), 1U);
}

}  // namespace
}  // namespace brivomar
