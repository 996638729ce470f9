/*
 * Checks the promotional answers of a server that runs inside the test process: the app lists, the
 * offer, the players' lists and the icons that they link to. Most tests fetch an answer, split it
 * into named variables and compare these, following image links back to the server where the
 * picture matters. One test asks the placing function directly, without a server, which requests
 * run on the loop and which on the pool. The catalogue tests write a small catalogue with one part
 * replaced, then start a server on it or expect the start to throw.
 */
#include <gmock/gmock.h>

#include <set>

#include "server/bench/scratch_folder.h"
#include "server/server.h"
#include "tests/server/http.h"
#include "tests/server/slow_clients.h"
#include "tests/support/test_server.h"

namespace brivomar::server {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(ServerPromotion, BothTabsListAppsWithIconsOfTheirOwn) {
    const TestServer server;
    // Gathers the pictures themselves and not their addresses: two tabs of eight apps give 16
    // entries just when no two icons have the same bytes.
    std::set<std::string> icons;
    for (const std::string tab : {"android", "premium"}) {
        const Variables list =
            variablesOf(server.get("/promo/loadAndroidMore.php?c=41.5&typ=" + tab));
        ASSERT_EQ(list.at("cant"), "8");
        for (int i = 0; i < 8; ++i) {
            EXPECT_THAT(list.at("link" + std::to_string(i)), StartsWith("com.example."));
            const std::string image = list.at("image" + std::to_string(i));
            ASSERT_THAT(image, StartsWith(server.address()));
            // Cuts the server's address off the image link, which leaves the path for fetch. The
            // ASSERT above makes sure that the link does begin with that address.
            const auto icon = fetch(server.address(), image.substr(server.address().size()));
            EXPECT_EQ(icon.get_header_value("Content-Type"), "image/png");
            EXPECT_THAT(icon.body, StartsWith("\x89PNG"));
            icons.insert(icon.body);
        }
    }
    EXPECT_EQ(icons.size(), 16U);
    EXPECT_EQ(fetch(server.address(), "/promo/loadAndroidMore.php?typ=other").status, 400);
    // The path climbs out of the icons' folder and must be answered as unknown, not with the
    // catalogue.
    EXPECT_EQ(fetch(server.address(), "/promo/icons/../catalogue.json").status, 404);
}

TEST(ServerPromotion, OnlyItsOwnAnswersRunOnTheLoopAndAnyOtherPathIsAFileOnThePool) {
    using Runs = HttpListener::Runs;
    // The loop's paths must match closely: a slash after loadScores.php, or /promo/icons with no
    // name behind it, already makes the path a file for the pool.
    const struct {
        std::string path;
        Runs runs;
    } cases[] = {
        {"/loadAir.php", Runs::OnLoop},
        {"/promo/loadScores.php", Runs::OnLoop},
        {"/promo/loadAndroidMore.php", Runs::OnLoop},
        {"/promo/icons/com.example.kestrune", Runs::OnLoop},
        {"/submitAir.php", Runs::OnLoop},
        // Files of the page, which may be large or need compressing.
        {"/promo/", Runs::OnPool},
        {"/promo/loadScores.php/", Runs::OnPool},
        {"/promo/style.css", Runs::OnPool},
        {"/promo/icons", Runs::OnPool},
        {"/index.html", Runs::OnPool},
    };
    for (const auto& [path, runs] : cases) {
        EXPECT_EQ(placeOf({.method = "GET", .path = path}), runs) << path;
    }
}

TEST(ServerPromotion, TheOffersIconLiesWhereTheClientSeesTheServer) {
    const TestServer server;
    // Fetches the offer with the given headers, so that the cases below differ just in how the
    // client names the server.
    const auto offer = [&](const httplib::Headers& headers) {
        return variablesOf(
            fetch(server.address(), "/promo/loadAndroidIcon.php?num0.25", headers).body);
    };
    EXPECT_EQ(offer({})["link"],
              "https://store.example.com/store/apps/details?id=com.example.kestrune");
    EXPECT_EQ(offer({{"Host", "192.168.1.7:8080"}})["image"],
              "http://192.168.1.7:8080/promo/icons/com.example.kestrune");
    // Of a list with commas the first entry counts: "https, http" gives https, and
    // "play.example.com, inner" gives play.example.com. Both go before the Host that the request
    // itself carries.
    EXPECT_EQ(offer({{"X-Forwarded-Proto", "https, http"},
                     {"X-Forwarded-Host", "play.example.com, inner"}})["image"],
              "https://play.example.com/promo/icons/com.example.kestrune");
    // A host with a slash or a question mark would change the meaning of the link, so the image is
    // left empty.
    EXPECT_EQ(offer({{"Host", "a/b?c"}})["image"], "");
    // HTTP/1.0 may name no host, and then means the address that it reached.
    const std::string reply =
        exchange(server.address(), "GET /promo/loadAndroidIcon.php HTTP/1.0\r\n\r\n", 2s);
    EXPECT_THAT(reply, StartsWith("HTTP/1.1 200"));
    // The raw reply still has its headers; the body begins four characters after the start of the
    // blank line's "\r\n\r\n".
    EXPECT_EQ(variablesOf(reply.substr(reply.find("\r\n\r\n") + 4))["image"],
              server.address() + "/promo/icons/com.example.kestrune");
    // A target in absolute form names the host in place of Host.
    const std::string absolute = exchange(
        server.address(),
        "GET http://t.example:81/promo/loadAndroidIcon.php HTTP/1.1\r\nHost: h\r\n\r\n", 2s);
    EXPECT_EQ(variablesOf(absolute.substr(absolute.find("\r\n\r\n") + 4))["image"],
              "http://t.example:81/promo/icons/com.example.kestrune");
}

TEST(ServerPromotion, PlayersListsShowTheLatestPostsWithEachListsFormOfLink) {
    TestServer server;
    // Scores fall as the posts go on, from 99 for P1 to 91 for P9, so a list ordered by score
    // would start with P1. The seven latest are P9 down to P3, which is why nick6 is P3.
    for (int i = 1; i <= 9; ++i) server.post("P" + std::to_string(i), 100 - i, 240, i);

    for (const auto& [path, linkStart] :
         Variables{{"/promo/loadScoresIOS.php", "https://store.example.com/store/apps/details?id="},
                   {"/promo/loadScoresAmazon.php", ""},
                   {"/promo/loadScores.php", "market://details?id="}}) {
        const Variables list = variablesOf(server.get(path + "?c=7.25"));
        EXPECT_EQ(list.at("cant"), "7");
        EXPECT_EQ(list.at("nick0"), "P9");
        EXPECT_EQ(list.at("score0"), "91");
        EXPECT_EQ(list.at("datum0"), "2024-03-01");
        EXPECT_EQ(list.at("nick6"), "P3");
        EXPECT_EQ(list.at("link6"), linkStart + "com.example.omblecrest");
        EXPECT_EQ(list.at("image6"), server.address() + "/promo/icons/com.example.omblecrest");
    }
}

class ServerCatalogue : public testing::Test {
protected:
    /// Settings for a small sound catalogue in which `part` has been replaced.
    Settings edited(const std::string& part, const std::string& replacement) {
        // `part` must occur in this text, or replace() throws, and its first occurrence is the one
        // replaced. Cases that quote a part of the JSON therefore depend on its exact spacing.
        std::string json = R"({"offer": "a", "storePage": "https://s.example.com/?id=", "apps": [
            {"id": "a", "list": "android", "icon": "a.jpg"}]})";
        // These three bytes are how a JPEG begins, and they are enough for the icon to be taken as
        // one.
        writeFile(folder / "a.jpg", "\xFF\xD8\xFF");
        writeFile(folder / "c.json", json.replace(json.find(part), part.size(), replacement));
        return {.database = scratch.path() / "scores.db", .catalogue = folder / "c.json"};
    }

    ScratchFolder scratch;
    // Built from `scratch`, and so declared after it.
    std::filesystem::path folder = scratch.path() / "catalogue";
};

TEST_F(ServerCatalogue, MayOfferNothingAndLeaveATabEmpty) {
    // Takes out the whole "offer" entry with its comma, which leaves valid JSON. The single app is
    // on the android list, so the premium tab has none, while its icon is still served.
    const Server server(edited(R"("offer": "a",)", ""));
    EXPECT_EQ(fetch(server.address(), "/promo/loadAndroidIcon.php").body, "image=&link=");
    EXPECT_EQ(fetch(server.address(), "/promo/loadAndroidMore.php?typ=premium").body, "cant=0");
    EXPECT_EQ(fetch(server.address(), "/promo/icons/a").get_header_value("Content-Type"),
              "image/jpeg");
}

TEST_F(ServerCatalogue, AMalformedOneStopsTheStartAndSaysWhy) {
    const auto outside = scratch.path() / "outside.jpg";
    writeFile(outside, "\xFF\xD8\xFF");
    // Begins as a JPEG does, so that its size is the reason for refusing it: 2 MiB and 3 bytes,
    // just over the limit.
    writeFile(folder / "huge.jpg", "\xFF\xD8\xFF" + std::string(2 << 20, ' '));
    // The link lies inside the folder but leads out of it, so checking the name alone would let it
    // through.
    std::filesystem::create_symlink(outside, folder / "link.jpg");
    std::string seventeen;
    // Adds a1 to a16 to the app that the catalogue already has, which makes 17 on a list with room
    // for 16.
    for (int i = 1; i <= 16; ++i) {
        seventeen +=
            R"(, {"id": "a)" + std::to_string(i) + R"(", "list": "android", "icon": "a.jpg"})";
    }

    // Each case spoils one thing in an otherwise sound catalogue, so the complaint can be tied to
    // it. Where a position is known the text names it: the second entry, such as the bare 7, is
    // reported as app 2.
    const struct {
        std::string part, replacement, complaint;
    } faults[] = {
        {"]}", "]", "line 2"},
        {"offer", "ofer", "unknown key \"ofer\""},
        {R"("offer": "a")", R"("offer": "b")", "\"offer\" must be"},
        {"https:", "file:", "\"storePage\" must be"},
        {R"({"id": "a", "list": "android", "icon": "a.jpg"})", "", "at least one app"},
        {"}]", "}, 7]", "app 2: expected an object"},
        {"}]", R"(}, {"id": "a", "list": "premium"}])", "app 2: a is listed twice"},
        {R"("id": "a")", R"("id": 1)", "\"id\" must be a text"},
        {R"("id": "a")", R"("id": "a/b")", "\"id\" must be letters"},
        {"android", "free", "\"list\" must be"},
        {"a.jpg", "c.json", "not a PNG or JPEG"},
        {"a.jpg", "huge.jpg", "larger than 2 MiB"},
        {"a.jpg", "missing.jpg", "missing.jpg is not a file inside"},
        {"a.jpg", "../outside.jpg", "not a file inside"},
        {"a.jpg", outside, "not a file inside"},
        {"a.jpg", "link.jpg", "not a file inside"},
        {"}]", "}" + seventeen + "]", "the android list has room for 16 apps"},
    };
    for (const auto& fault : faults) {
        // The constructor itself must throw, and the message must name the catalogue file as well
        // as the fault.
        EXPECT_THAT([&] { const Server server(edited(fault.part, fault.replacement)); },
                    ThrowsMessage<std::runtime_error>(
                        AllOf(HasSubstr("c.json"), HasSubstr(fault.complaint))));
    }
}

}  // namespace
}  // namespace brivomar::server
