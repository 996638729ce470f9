/*
 * Feeds broken lists, pictures and links to the two places that show promo entries: the apps
 * overlay of the launcher and the players list on a game's board. The fixture points the app at a
 * CannedServer, whose answers a test sets by path before the tap that fetches them. What counts is
 * how many entries appear, whether the loading sign stays and which addresses get opened.
 */
#include "runtime/form.h"
#include "tests/promo/promo_player.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class HostileReplies : public PromoPlayer {
protected:
    HostileReplies() {
        useServer(server.address());
        server.answer("/icon", icon);
    }

    // Starts with & so that entries can be strung after a cant=N. An image beginning with / gets
    // the server's address in front, any other goes as it stands, and encodeForm() escapes both
    // values so that a link with & or = in it stays one field.
    std::string entry(int index, const std::string& image, const std::string& link) const {
        const std::string n = std::to_string(index);
        return '&' +
               encodeForm({{"image" + n, image.starts_with('/') ? server.address() + image : image},
                           {"link" + n, link}});
    }

    // Needs the launcher's menu or the overlay on screen, while showPlayers() needs an open game.
    void showApps(const std::string& body, int status = 200) {
        server.answer("/promo/loadAndroidMore.php", body, status);
        tap("btnMore");
        settle();
    }

    void showPlayers(const std::string& body, int status = 200) {
        server.answer("/promo/loadScoresIOS.php", body, status);
        tap("btnRes");
        // The board's buttons may come up where the last ones were tapped.
        wait(TouchGuard::kWait);
        tap("btnPlayers");
        settle();
    }

    CannedServer server;
    // Real picture bytes, fetched from a TestServer that lives just for this initialiser. Members
    // are set up before the constructor's body runs, so the body can already serve them.
    const std::string icon = TestServer().get("/promo/icons/com.example.kestrune");
};

TEST_F(HostileReplies, ABrokenListShowsOnlyWhatItHolds) {
    struct Case {
        std::string body;
        bool staysLoading = false;
        std::size_t entries = 0;
        int status = 200;
    };
    const std::string two = entry(0, "/icon", "a") + entry(1, "/icon", "b");
    // A failed status, a body that is no form and one above 2 MiB leave the loading sign up. A
    // form without a usable cant is an empty list. Otherwise cant is an upper limit: 1 cuts two
    // entries to one, and a huge count stops at the gap before entry 3, which leaves two.
    const std::vector<Case> cases{
        {.body = "cant=2" + two, .staysLoading = true, .status = 500},
        {.body = "<html>Sign in to this network</html>", .staysLoading = true},
        {.body = icon, .staysLoading = true},
        {.body = "cant=2" + two + "&x=" + std::string(2 << 20, 'x'), .staysLoading = true},
        {.body = two},
        {.body = "cant=many" + two},
        {.body = "cant=-1" + two},
        {.body = "cant=1" + two, .entries = 1},
        {.body = "cant=99999999999999999999999" + two + entry(3, "/icon", "d"), .entries = 2},
        {.body = "cant=2&nick0=%ff%00%&score1=" + std::string(500'000, '9') + two, .entries = 2},
    };
    start();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.body.substr(0, 40));
        showApps(each.body, each.status);
        EXPECT_EQ(shows("mcLoading"), each.staysLoading);
        EXPECT_THAT(all("PhotoHolder___loading"), SizeIs(each.entries));
        key(Key::Back);

        openGame(1);
        showPlayers(each.body, each.status);
        EXPECT_EQ(shows("mcLoading"), each.staysLoading);
        EXPECT_THAT(all("PhotoHolder"), SizeIs(each.entries));
        shot(dataDir() / "drawn.png");
        // One Back is enough, since a game's own board does not hold it up.
        key(Key::Back);
    }
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(HostileReplies, ABadPictureLeavesAGap) {
    // A PNG's width follows 8 bytes of signature and 8 of chunk length and type. The bytes 00 00
    // 7F 7F put there for /vast claim a width of 32639.
    constexpr std::size_t kWidthInHeader = 16;
    server.answer("/text", "not a picture");
    server.answer("/cut", icon.substr(0, icon.size() / 2));
    // The picture itself is whole; the 2 MiB of zeros after it make the download too big.
    server.answer("/heavy", icon + std::string(2 << 20, '\0'));
    server.answer("/vast", std::string(icon).replace(kWidthInHeader, 4, {0, 0, 0x7F, 0x7F}));
    const std::string file = "file://" + (dataDir() / "local.png").string();
    server.redirect("/escape", file);
    server.redirect("/loop", "/loop");
    server.redirect("/moved", "/icon");
    start();
    // Writes the file that /escape and the file address point to, so they are refused although the
    // picture exists.
    shot(dataDir() / "local.png");

    for (const std::string& image :
         Texts{"/missing", "/text", "/cut", "/heavy", "/vast", "/escape", "/loop", file, ""}) {
        SCOPED_TRACE(image);
        showApps("cant=2" + entry(0, image, "bad") + entry(1, "/moved", "good"));
        const auto tiles = all("PhotoHolder___loading");
        ASSERT_THAT(tiles, SizeIs(1));
        EXPECT_EQ(tiles[0].node->box().x, 103);
        // The good tile keeps its second place at x = 103, so a tap 103 to its left lands in the
        // gap, where nothing may open.
        tapAt(tiles[0].node->boxOnStage().moved(-103, 0).centre());
    }
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(HostileReplies, OnlyWebAndStoreAddressesAreOpened) {
    const Texts safe{"http://a.example/?x=1&y=%20", "HTTPS://a.example", "market://details?id=a",
                     "amzn://apps/android?p=a"};
    const Texts unsafe{"javascript:alert(1)", "file:///etc/passwd", "--help",           "",
                       " https://a.example",  "httpx://a.example",  "https://a\nrm -rf"};
    // An entry with a refused link still gets its button; the refusal comes at the tap. opened()
    // gathers both rounds, so comparing it with the first list also shows that the second opened
    // nothing.
    openGame(1);
    for (const Texts& links : {safe, unsafe}) {
        std::string body = "cant=" + std::to_string(links.size());
        int index = 0;
        for (const std::string& link : links) body += entry(index++, "/icon", link);
        showPlayers(body);
        ASSERT_THAT(all("btnGet"), SizeIs(links.size()));
        tapEach("btnGet");
        tap("hholder.btnClose");
    }
    EXPECT_EQ(opened(), safe);
}

}  // namespace
}  // namespace brivomar
