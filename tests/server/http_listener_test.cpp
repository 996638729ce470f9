#include <gmock/gmock.h>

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

}  // namespace
}  // namespace brivomar::server
