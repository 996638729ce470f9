#include <gmock/gmock.h>

#include <sys/resource.h>

#include <array>

#include "server/bench/scratch_folder.h"
#include "server/server.h"
#include "tests/server/http.h"
#include "tests/server/slow_clients.h"
#include "tests/support/test_server.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;
using testing::StartsWith;

TEST(ServerListener, AnswersAPlayerSoonBesideSixtyTricklingClients) {
    const ScratchFolder scratch;
    const Server server(
        {.database = scratch.path() / "scores.db", .catalogue = BRIVOMAR_CATALOGUE});
    const Tricklers tricklers(server.address(), 60);

    httplib::Client player(server.address());
    player.set_read_timeout(20s);
    const auto start = Stopwatch::now();
    const httplib::Result reply =
        player.Post("/submitAir.php", "nickname=Ann&score=7&gameid=240", kFormType);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_LT(Stopwatch::now() - start, 15s);
}

TEST(ServerListener, RefusesABodyOfUnknownOrExcessiveLengthAtOnce) {
    const TestServer server;
    const std::string head =
        "POST /submitAir.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const struct {
        std::string rest, status;
    } cases[] = {
        {"Content-Length: 100000\r\n\r\nnickname=A&score=1&gameid=240", "413"},
        {"\r\nnickname=A&score=1&gameid=240", "411"},
    };
    for (const auto& [rest, status] : cases) {
        // The body never ends, so the reply must not wait for it.
        EXPECT_THAT(exchange(server.address(), head + rest, 3s), StartsWith("HTTP/1.1 " + status))
            << rest;
    }
    EXPECT_EQ(server.get("/promo/loadScores.php"), "cant=0");
}

TEST(ServerListener, RequestsIgnoreRanges) {
    const TestServer server;
    const std::array<std::string, 5> ranges = {"bytes=5-2", "bytes=0-1", "bytes=0-1,3-4", "bytes=x",
                                               "lines=1"};
    for (const std::string& range : ranges) {
        const httplib::Headers headers = {{"Range", range}};
        const httplib::Result post =
            httplib::Client(server.address())
                .Post("/submitAir.php", headers, "nickname=A&score=1&gameid=240&gameMode=2",
                      kFormType);
        ASSERT_TRUE(post);
        EXPECT_EQ(post->status, 200) << range;

        const httplib::Response table =
            fetch(server.address(), "/loadAir.php?gameid=240&mod=2", headers);
        EXPECT_EQ(table.status, 200) << range;
        EXPECT_EQ(table.body, "cant=1&nick0=A&score0=1") << range;
    }
    EXPECT_EQ(variablesOf(server.get("/promo/loadScores.php")).at("cant"),
              std::to_string(ranges.size()));
}

/// What came back for one raw request: the status line's code, and whether exactly one reply came,
/// with a body as long as it said, and said that it serves no ranges.
struct RawReply {
    explicit RawReply(const std::string& bytes) {
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        if (!bytes.starts_with("HTTP/1.1 ") || headEnd == std::string::npos) return;
        status = bytes.substr(9, 3);
        const std::string head = bytes.substr(0, headEnd + 2);
        const std::size_t length = head.find("\r\nContent-Length: ");
        const std::size_t size =
            length == std::string::npos ? 0 : std::stoull(head.substr(length + 18));
        body = bytes.substr(headEnd + 4);
        whole =
            body.size() == size && head.find("\r\nAccept-Ranges: none\r\n") != std::string::npos;
    }

    std::string status;
    std::string body;
    bool whole = false;
};

TEST(ServerListener, HostileHeadsGetTheirOwnReplyAtOnceAndStoreNothing) {
    const TestServer server;
    const std::string table = "GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\r\nHost: x\r\n";
    const std::string post =
        "POST /submitAir.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string form = "nickname=Eve&score=9&gameid=240";
    const std::string length = "Content-Length: " + std::to_string(form.size()) + "\r\n";
    const std::string chunked = "1f\r\n" + form + "\r\n0\r\n\r\n";
    const std::string padding = "X-Pad: " + std::string(17 * 1024, 'a') + "\r\n";
    const struct {
        std::string request, status, body;
    } cases[] = {
        {table + "X: y\nRange: bytes=0-100000\r\n\r\n", "400"},
        {table + "X: y\nRange: bytes=0-10,20-30\r\n\r\n", "400"},
        {table + "X: y\nRange: bytes=5000-\r\n\r\n", "400"},
        {"GET /loadAir.php?gameid=240&mod=1 HTTP/1.1\nHost: x\nRange: bytes=0-9999\n\n", "400"},
        {post + length + "X: y\nRange: bytes=0-9999\r\n\r\n" + form, "400"},
        {"POST /submitAir.php HTTP/1.1\nHost: x\n" + length + "\n" + form, "400"},
        {post + length + padding + "\r\n" + form, "431"},
        {table + padding + "\r\n", "431"},
        {post + length + "Content-Length: 30\r\n\r\n" + form, "400"},
        {post + "Content-Length: 31, 30\r\n\r\n" + form, "400"},
        {post + length + "Transfer-Encoding: chunked\r\n\r\n" + chunked, "400"},
        {post + "Transfer-Encoding: chunked\r\n" + length + "\r\n" + chunked, "400"},
        {post + "Transfer-Encoding: gzip\r\n" + length + "\r\n" + form, "400"},
        {table + "Range: bytes=0-100000\r\n\r\n", "200", "cant=0"},
        {table + "rAnGe: bytes=0-1,3-4\r\n\r\n", "200", "cant=0"},
        {table + "Range:bytes=5000-\r\n\r\n", "200", "cant=0"},
    };
    for (const auto& [request, status, body] : cases) {
        const auto start = Stopwatch::now();
        const RawReply reply(exchange(server.address(), request, 3s));
        EXPECT_LT(Stopwatch::now() - start, 1s) << request;
        EXPECT_EQ(reply.status, status) << request;
        EXPECT_TRUE(reply.whole) << request;
        if (status == "200") {
            EXPECT_EQ(reply.body, body) << request;
        }
    }
    EXPECT_EQ(server.get("/promo/loadScores.php"), "cant=0");
}

TEST(ServerListener, ClosesTheConnectionsOverItsLimitAtOnce) {
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    rlimit few = descriptors;
    few.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const HttpListener listener({}, [](const Request&) { return Reply{.body = "hi"}; });
    setrlimit(RLIMIT_NOFILE, &descriptors);
    ASSERT_LT(listener.connectionLimit(), few.rlim_cur);

    constexpr std::size_t kOver = 20;
    const Crowd crowd(listener.address(), static_cast<int>(listener.connectionLimit() + kOver));
    EXPECT_EQ(crowd.closedWithin(1s), kOver);
}

}  // namespace
}  // namespace brivomar::server
