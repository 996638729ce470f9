/*
 * Checks the button that offers another app at the end of a round, from its request to the store
 * address it opens. The first two tests reach it by playing Yes or No; the third builds it
 * straight on the stage, so that many replies can be tried without a round for each. The last
 * covers the number text of shortestDecimal().
 */
#include "app/settings.h"
#include "promo/addresses.h"
#include "promo/phone_more_button.h"
#include "tests/promo/promo_player.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class PhoneMore : public PromoPlayer {
protected:
    void reachOverInYesOrNo() {
        openGame(1);
        tap("btn2");
        // Long enough for the round to run out by itself; its board then comes up and has to be
        // closed first.
        wait(80s);
        tap("leader.btnClose2");
    }
};

TEST_F(PhoneMore, OpensTheAppThatTheServerOffers) {
    const TestServer server;
    useServer(server.address());
    reachOverInYesOrNo();
    EXPECT_FALSE(pressable("btnPhoneMore"));
    settle();
    EXPECT_THAT(layoutFaults(), IsEmpty());
    press("btnPhoneMore");
    EXPECT_THAT(opened(), ElementsAre("market://details?id=com.example.kestrune"));
}

TEST_F(PhoneMore, IsDimmedInYesOrNoWhenItsRequestFails) {
    reachOverInYesOrNo();
    settle();
    EXPECT_EQ(alpha("btnPhoneMore"), 0.6);
    EXPECT_FALSE(pressable("btnPhoneMore"));
    EXPECT_THAT(network().requests.at(0).address,
                MatchesRegex(R"(.*/promo/loadAndroidIcon\.php\?num0\.[0-9]+)"));
}

TEST_F(PhoneMore, TakesAnOfferOnlyFromAReplyWithAnImageAndAnId) {
    // The app id is all that follows the first ?id=, so the first link yields a&hl=en?id=b. An
    // image of 0 counts as given, an empty one does not, and a line break in the id spoils the
    // offer.
    const std::vector<std::pair<std::string, Texts>> cases{
        {"image=0&link=x%3Fid%3Da%26hl%3Den%3Fid%3Db", {"market://details?id=a&hl=en?id=b"}},
        {"image=&link=x%3Fid%3Da", {}},
        {"image=i", {}},
        {"image=i&link=javascript:alert(1)", {}},
        {"image=i&link=x%3Fid%3Da%0Ab", {}},
        {"<html>", {}},
    };
    CannedServer server;
    useServer(server.address());
    start();
    const auto addButton = [&]() -> Node& {
        auto& cover = driver().stage().root().add<Node>("");
        // Keeps taps away from the buttons that earlier cases left below this one.
        cover.blockTouches();
        auto& button = cover.add<PhoneMoreButton>(makeSettings(server.address()),
                                                  PhoneMoreButton::WhenFailed::Hide);
        settle();
        return button;
    };
    for (const auto& [body, links] : cases) {
        server.answer("/promo/loadAndroidIcon.php", body);
        // A reply without a usable offer leaves the button in view but with nothing to open; the
        // failed request at the end hides it.
        EXPECT_TRUE(addButton().visible()) << body;
        tap("btnPhoneMore");
        EXPECT_EQ(newlyOpened(), links) << body;
    }
    server.answer("/promo/loadAndroidIcon.php", "", 503);
    EXPECT_FALSE(addButton().visible());
}

TEST(ShortestDecimal, ReadsBackAndNeverHasAnExponent) {
    EXPECT_EQ(shortestDecimal(0), "0");
    EXPECT_EQ(shortestDecimal(0.1), "0.1");
    // Shows all the digits needed to read the same double back, where a shorter 0.3 would be
    // another number.
    EXPECT_EQ(shortestDecimal(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestDecimal(99.99999999999999), "99.99999999999999");
    EXPECT_EQ(shortestDecimal(1.5e-9), "0.0000000015");
}

}  // namespace
}  // namespace brivomar
