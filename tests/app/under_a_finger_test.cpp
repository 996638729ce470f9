// What comes up where the player is tapping takes no tap that was meant for what was there before.

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

/// How long no finger must have been down before what came up takes a touch.
constexpr Millis kQuiet = 400ms;
/// From CHECK, pressed as soon as a tick round lets it, to the round's way on: four tiles judged
/// in a second, and then 45 seconds left counted into the score.
constexpr Millis kRoundJudged = 1s + 45 * 5ms;

struct Place {
    const char* name;
    /// Plays up to the touch that brings the place up, and answers where that touch lands. The
    /// place then comes up at its press or, for one that waits on time, `arrival` after it.
    std::function<Point(Player&)> reach;
    /// Whether a touch got through to the place.
    std::function<bool(Player&)> taken;
    Millis arrival{0};
    /// For a game that must draw a certain mode.
    std::optional<std::uint64_t> seed;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
    return out << place.name;
}

/// What the player does at the spot, from the touch that brings the place up, at the moment 0.
struct Touches {
    const char* name;
    std::function<void(Player&, Point spot, Millis arrival)> play;
};

void tapsEvery(Player& player, Point spot, Millis gap, Millis until) {
    player.tapAt(spot);
    for (Millis time = gap; time <= until; time += gap) {
        player.wait(gap);
        player.tapAt(spot);
    }
}

Touches burst(const char* name, Millis gap) {
    return {name, [gap](Player& player, Point spot, Millis arrival) {
                tapsEvery(player, spot, gap, arrival + 1s);
            }};
}

const Touches kTouches[]{
    // Held across the arrival for 300 ms, then a second tap.
    {"a held press",
     [](Player& player, Point spot, Millis arrival) {
         Stage& stage = player.driver().stage();
         if (arrival > 0ms) {
             player.tapAt(spot);
             player.wait(arrival - 100ms);
         }
         stage.pointerDown(spot);
         player.wait(300ms);
         stage.pointerUp(spot);
         player.wait(120ms);
         player.tapAt(spot);
     }},
    burst("taps 150 ms apart", 150ms),
    burst("taps 200 ms apart", 200ms),
    burst("taps 250 ms apart", 250ms),
};

// The prompt of a saved game, which comes up at the press on the how-to that starts play.
Point reachSavedGame(Player& player) {
    player.seedStore("gravolet", R"({"nick":"ANN","lastlevel":2,"lastscore":1093})");
    player.openGame(7);
    player.tap("btnStart");
    player.tapAt(kStage.centre());
    player.wait(kQuiet);
    const Point erase = player.box("mcSaved.btnNew").centre();
    player.tap("mcSaved.btnMenu");
    player.tap("btnStart");
    return erase;
}

// The last answer of game 1, which ends the game where a key of the form then lies.
Point reachEndOfPlay(Player& player) {
    player.openGame(1);
    player.tap("btn2");
    player.wait(frames(35));
    // Yes costs a life only on a wrong spelling.
    while (player.shows("l1") || Player::isRightSpelling(player.text("mcGuess.tf_word"))) {
        player.tap("btnYes");
    }
    return player.box("btnYes").centre();
}

void winWordsOfGame5(Player& player, int count) {
    for (int word = 0; word < count; ++word) {
        const bool right = Player::isRightSpelling(player.text("mcWord.tf_word"));
        player.tap(right ? "btnCorrect" : "btnWrong");
    }
}

// The answer that wins level 1 of game 5; its way on comes up where the answers were.
Point reachLevelWon(Player& player) {
    player.openGame(5);
    player.tap("btnStart");
    player.wait(1300ms);
    winWordsOfGame5(player, 2);
    const bool right = Player::isRightSpelling(player.text("mcWord.tf_word"));
    return player.box(right ? "btnCorrect" : "btnWrong").centre();
}

// The post of game 5's score so far, whose form opens with a key under that button.
Point reachMidLevelPost(Player& player) {
    player.openGame(5);
    player.tap("btnStart");
    player.wait(1300ms);
    winWordsOfGame5(player, 3);
    player.wait(2s);
    // Left of its middle, which falls between two keys.
    return player.box("mcInfo.btnSubmit").centre() - Point{20, 0};
}

/// Ticks what is spelled right on a tick round that has just begun, and answers where CHECK is.
Point tickRightly(Player& player) {
    player.wait(frames(35));
    for (int number = 1; number <= 4; ++number) {
        const std::string tile = numbered("b", number);
        if (Player::isRightSpelling(player.text(tile + ".tf_word"))) player.tap(tile);
    }
    return player.box("btnCheck").centre();
}

// CHECK on a tick round of game 4, which turns into NEXT where it was once the round is judged.
Point reachJudgedRound(Player& player) {
    player.openGame(4);
    player.tap("btnStart");
    return tickRightly(player);
}

// The last round of practice in game 4, whose END PRACTICE leads to the menu, where MORE SPELLING
// APPS then lies.
Point reachEndOfPractice(Player& player) {
    player.openGame(4);
    player.tap("btnPractice");
    while (true) {
        const Point check = tickRightly(player);
        player.tapAt(check);
        player.wait(kRoundJudged);
        if (player.text("btnCheck.tf_info") == "END PRACTICE") return check;
        player.tapAt(check);
    }
}

// The hint that ends a practice mix of game 2 on its fifteenth word. The screen after practice
// has no form, and its PLAY AGAIN lies there.
Point reachLastHint(Player& player) {
    player.openGame(2);
    player.tap("btnType9");
    player.tap("btnStart");
    player.wait(1s);
    for (int word = 1; word < 15; ++word) {
        player.tap("mcReady");
        player.tap("btnHint");
        player.wait(200ms);
    }
    player.tap("mcReady");
    return player.box("btnHint").centre();
}

bool typedInTheName(Player& player) {
    return player.shows("leader.tf_name") && player.text("leader.tf_name") != "GUEST";
}

const Place kPlaces[]{
    {"SavedGamePrompt", reachSavedGame,
     [](Player& player) { return player.stored("gravolet")["lastscore"] != 1093; }},
    {"FormAtTheEndOfPlay", reachEndOfPlay, typedInTheName},
    {"WayOnFromAWonLevel", reachLevelWon,
     [](Player& player) { return player.number("tf_level") != 1; }, 2s},
    {"FormOfAWonLevel", reachMidLevelPost, typedInTheName},
    {"WayOnFromAJudgedRound", reachJudgedRound,
     [](Player& player) { return player.text("tf_round") != "1/10"; }, kRoundJudged},
    {"MenuAfterPractice", reachEndOfPractice,
     [](Player& player) { return player.shows("extra.btnExit"); }},
    // Seed 3 draws the mode that names the letter.
    {"ScreenAfterPractice", reachLastHint, [](Player& player) { return player.screen() != "over"; },
     200ms, 3},
};

class UnderAFinger : public Player, public testing::WithParamInterface<Place> {};

TEST_P(UnderAFinger, NothingIsTakenUntilNoFingerHasBeenDownForAMoment) {
    const Place& place = GetParam();
    if (place.seed) useSeed(*place.seed);
    for (const Touches& touches : kTouches) {
        SCOPED_TRACE(touches.name);
        const Point spot = place.reach(*this);
        touches.play(*this, spot, place.arrival);
        EXPECT_FALSE(place.taken(*this));
        wait(kQuiet - 1ms);
        tapAt(spot);
        EXPECT_FALSE(place.taken(*this));
        wait(kQuiet);
        tapAt(spot);
        EXPECT_TRUE(place.taken(*this));
        restart();
    }

    // After a pause the first tap counts.
    const Point spot = place.reach(*this);
    tapAt(spot);
    wait(std::max(place.arrival, kQuiet));
    tapAt(spot);
    EXPECT_TRUE(place.taken(*this));
}

INSTANTIATE_TEST_SUITE_P(All, UnderAFinger, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivomar
