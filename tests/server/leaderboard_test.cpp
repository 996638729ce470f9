#include <gmock/gmock.h>

#include "server/bench/scratch_folder.h"
#include "server/database.h"
#include "server/server.h"
#include "tests/server/http.h"
#include "tests/support/test_server.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using testing::MatchesRegex;

constexpr const char* kAllTime = "/loadAir.php?gameid=240&mod=2";
constexpr const char* kToday = "/loadAir.php?gameid=240&mod=2&datum=1";
constexpr const char* kYesterday = "/loadAir.php?gameid=240&mod=2&datum=2";

TEST(ServerLeaderboard, RanksEachPlayersBestWithTheEarlierFirstAmongEquals) {
    TestServer server;
    server.post("Zed", 5, 240, 2);
    server.post("Bob", 90, 240, 2);
    server.post("Zed", 90, 240, 2);
    server.post("Bob", 90, 240, 2);  // Equalling his best does not send him behind Zed.
    server.post("Al", 90, 240, 2);
    server.post("cy", 7, 240, 2);
    server.post("CY", 100, 240, 2);
    server.post("Cy", 0, 240, 2);

    const std::string expected =
        "cant=4&nick0=CY&score0=100&nick1=Bob&score1=90&nick2=Zed&score2=90&nick3=Al&score3=90";
    EXPECT_EQ(server.get(kAllTime), expected);
    EXPECT_EQ(server.get(kToday), expected);
    EXPECT_EQ(fetch(server.address(), kToday).get_header_value("Cache-Control"), "no-store");
}

TEST(ServerLeaderboard, ListsOnlyTheTopTen) {
    TestServer server;
    for (int i = 1; i <= 12; ++i) server.post("P" + std::to_string(i), i, 240, 2);

    const Variables table = variablesOf(server.get(kAllTime));
    EXPECT_EQ(table.at("cant"), "10");
    EXPECT_EQ(table.at("nick0"), "P12");
    EXPECT_EQ(table.at("nick9"), "P3");
}

TEST(ServerLeaderboard, KeepsEveryGameAndModeApart) {
    TestServer server;
    const std::array games = {265, 240, 256, 218, 244, 202, 220, 268, 211};
    for (const int game : games) {
        server.post("A2345678901234567890", game, game, 100);
        const std::string withoutMode = "nickname=B&score=0&gameid=" + std::to_string(game);
        EXPECT_EQ(submit(server.address(), withoutMode).status, 200);
    }
    for (const int game : games) {
        const std::string table = "/loadAir.php?gameid=" + std::to_string(game);
        EXPECT_EQ(server.get(table + "&mod=100"),
                  "cant=1&nick0=A2345678901234567890&score0=" + std::to_string(game));
        EXPECT_EQ(server.get(table + "&mod=0"), "cant=1&nick0=B&score0=0");
        EXPECT_EQ(server.get(table + "&mod=1"), "cant=0");
    }
}

TEST(ServerLeaderboard, DaysTurnAtMidnightUtc) {
    TestServer server;
    server.advanceClock(12h - 1s);
    server.post("Ann", 50, 240, 2);
    EXPECT_EQ(server.get(kYesterday), "cant=0");

    server.advanceClock(1s);
    EXPECT_EQ(server.get(kToday), "cant=0");
    server.post("Ann", 20, 240, 2);
    EXPECT_EQ(server.get(kToday), "cant=1&nick0=Ann&score0=20");
    EXPECT_EQ(server.get(kYesterday), "cant=1&nick0=Ann&score0=50");

    server.advanceClock(48h);
    EXPECT_EQ(server.get(kYesterday), "cant=0");
    EXPECT_EQ(server.get(kAllTime), "cant=1&nick0=Ann&score0=50");
}

TEST(ServerLeaderboard, RefusesBadPostsWithAReasonAndStoresNothing) {
    const TestServer server;
    const auto expectRefusal = [&](const std::string& form, const std::string& reason) {
        const httplib::Response reply = submit(server.address(), form);
        EXPECT_EQ(reply.status, 400) << form;
        EXPECT_THAT(reply.body, MatchesRegex(reason + " [^\n]+\n")) << form;
    };
    for (const std::string name :
         {"", "A23456789012345678901", "A+B", "Zo%C3%AB", "A%00", "A%0A", "'%3B--"}) {
        expectRefusal("gameid=240&score=1&nickname=" + name, "nickname");
    }
    expectRefusal("gameid=240&score=1&nickname=%", "the form");
    for (const std::string score :
         {"", "-1", "-0", "1.5", "1e3", "%2B1", "0x1", "NaN", "9223372036854775808"}) {
        expectRefusal("gameid=240&nickname=A&score=" + score, "score");
    }
    expectRefusal("nickname=A&score=1", "gameid");
    expectRefusal("nickname=A&score=1&gameid=241", "gameid");
    expectRefusal("nickname=A&score=1&gameid=4294967536", "gameid");  // 240 in 32 bits.
    expectRefusal("nickname=A&score=1&gameid=240&gameMode=x", "gameMode");

    EXPECT_EQ(fetch(server.address(), "/submitAir.php?nickname=A&score=1&gameid=240").status, 405);
    EXPECT_EQ(server.get("/promo/loadScores.php"), "cant=0");
}

TEST(ServerLeaderboard, RefusesAnOversizedBodyHoweverItIsSent) {
    const TestServer server;
    const std::string form = "nickname=A&score=1&gameid=240&pad=" + std::string(2000, 'x');
    const httplib::Response plain = submit(server.address(), form);
    EXPECT_EQ(plain.status, 413);
    EXPECT_EQ(plain.body, "the body is too large\n");

    httplib::Client client(server.address());
    client.set_compress(true);
    const httplib::Result compressed = client.Post("/submitAir.php", form, kFormType);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->status, 413);
    EXPECT_EQ(server.get("/promo/loadScores.php"), "cant=0");
}

TEST(ServerLeaderboard, RefusesBadTableRequests) {
    const TestServer server;
    for (const std::string query :
         {"", "gameid=1&mod=2", "gameid=240&mod=2%20OR%201", "gameid=240&mod=2&datum=3"}) {
        EXPECT_EQ(fetch(server.address(), "/loadAir.php?" + query).status, 400) << query;
    }
}

TEST(ServerLeaderboard, AFailedWriteIsReportedAndLeavesNoTrace) {
    const ScratchFolder folder;
    const auto file = folder.path() / "scores.db";
    const Server server({.database = file, .catalogue = BRIVOMAR_CATALOGUE});
    const Database saboteur(file, R"(
        CREATE TRIGGER fail BEFORE INSERT ON bests WHEN new.score = 13
        BEGIN SELECT RAISE(ABORT, 'disk on fire'); END)");

    EXPECT_EQ(submit(server.address(), "nickname=A&score=13&gameid=240&gameMode=2").status, 500);
    EXPECT_EQ(fetch(server.address(), "/promo/loadScores.php").body, "cant=0");
    EXPECT_EQ(submit(server.address(), "nickname=A&score=12&gameid=240&gameMode=2").status, 200);
    EXPECT_EQ(fetch(server.address(), kAllTime).body, "cant=1&nick0=A&score0=12");
}

}  // namespace
}  // namespace brivomar::server
