// What comes up where the player is tapping takes no tap that was meant for what was there before,
// and nothing else waits for it.

#include <cmath>
#include <numbers>

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

/// From CHECK, pressed as soon as a tick round lets it, to the round's way on: four tiles judged
/// in a second, and then 45 seconds left counted into the score.
constexpr Millis kRoundJudged = 1s + 45 * 5ms;
constexpr Millis kRoundIntro = frames(35);
/// From Blank Letters' START to its word.
constexpr Millis kGetReady = 750ms;

/// A player who counts what the game has taken.
class Rig : public Player {
public:
    /// Waits until no finger has been down for long enough that what came up takes touches.
    void rest() { wait(TouchGuard::kWait); }
    /// Starts counting sounds, opened addresses and posts afresh.
    void listen() {
        sounds();
        heard.clear();
        openedBefore = opened().size();
        requestsBefore = network().requests.size();
    }
    int openings() { return static_cast<int>(opened().size() - openedBefore); }
    /// How many of the sounds since `listen` bear one of these names.
    int count(std::initializer_list<std::string_view> names) {
        for (std::string& sound : sounds()) heard.push_back(std::move(sound));
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [names](const auto& sound) {
                return std::find(names.begin(), names.end(), sound) != names.end();
            }));
    }
    bool posted() {
        const auto& requests = network().requests;
        return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(requestsBefore),
                           requests.end(),
                           [](const HttpRequest& request) { return request.form.has_value(); });
    }

private:
    Texts heard;
    std::size_t openedBefore = 0;
    std::size_t requestsBefore = 0;
};

struct Place {
    const char* name;
    /// Plays up to the touch that brings the place up, and answers where that touch lands. The
    /// place then comes up at its press or, for one that waits on time, `arrival` after it.
    std::function<Point(Rig&)> reach;
    /// How many touches got through to what lies at the spot once the place is up.
    std::function<int(Rig&)> taken;
    Millis arrival{0};
    /// For a game that must draw a certain mode.
    std::optional<std::uint64_t> seed;
    /// A place where nothing comes up under the finger, and which takes every touch at once:
    /// another control just after a change, or a control that stays put.
    bool live = false;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
    return out << place.name;
}

/// What the player does at the spot, from the touch that brings the place up, at the moment 0.
/// Answers how many presses it made there.
struct Touches {
    const char* name;
    std::function<int(Rig&, Point spot, Millis arrival)> play;
};

int tapsEvery(Rig& rig, Point spot, Millis gap, Millis until) {
    int presses = 1;
    rig.tapAt(spot);
    for (Millis time = gap; time <= until; time += gap) {
        rig.wait(gap);
        rig.tapAt(spot);
        ++presses;
    }
    return presses;
}

Touches burst(const char* name, Millis gap) {
    return {name, [gap](Rig& rig, Point spot, Millis arrival) {
                return tapsEvery(rig, spot, gap, arrival + 1s);
            }};
}

/// Taps once at the spot, and waits until shortly before the place comes up.
int tapUntilShortlyBefore(Rig& rig, Point spot, Millis arrival, Millis before) {
    if (arrival == 0ms) return 0;
    rig.tapAt(spot);
    rig.wait(arrival - before);
    return 1;
}

const Touches kTouches[]{
    burst("taps 100 ms apart", 100ms),
    burst("taps 150 ms apart", 150ms),
    burst("taps 200 ms apart", 200ms),
    burst("taps 250 ms apart", 250ms),
    {"a press held across the change for 300 ms, then a tap",
     [](Rig& rig, Point spot, Millis arrival) {
         const int presses = tapUntilShortlyBefore(rig, spot, arrival, 100ms);
         Stage& stage = rig.driver().stage();
         stage.pointerDown(spot);
         rig.wait(300ms);
         stage.pointerUp(spot);
         rig.wait(120ms);
         rig.tapAt(spot);
         return presses + 2;
     }},
    {"a double tap 60 ms apart across the change",
     [](Rig& rig, Point spot, Millis arrival) {
         const int presses = tapUntilShortlyBefore(rig, spot, arrival, 30ms);
         rig.tapAt(spot);
         rig.wait(60ms);
         rig.tapAt(spot);
         return presses + 2;
     }},
};

/// Counts whether it has happened, as 0 or 1.
auto once(std::function<bool(Rig&)> happened) {
    return [happened = std::move(happened)](Rig& rig) { return happened(rig) ? 1 : 0; };
}

// The prompt of a saved game, which comes up at the press on the how-to that starts play.
Point reachSavedGame(Rig& rig) {
    rig.seedStore("gravolet", R"({"nick":"ANN","lastlevel":2,"lastscore":1093})");
    rig.openGame(7);
    rig.tap("btnStart");
    rig.rest();
    rig.tapAt(kStage.centre());
    rig.rest();
    const Point erase = rig.box("mcSaved.btnNew").centre();
    rig.tap("mcSaved.btnMenu");
    rig.tap("btnStart");
    rig.rest();
    return erase;
}

void startYesOrNo(Rig& rig, std::string_view button = "btn2") {
    rig.openGame(1);
    rig.tap(button);
    rig.wait(kRoundIntro);
}

// The last answer of game 1, which ends the game where a key of the form then lies.
Point reachEndOfPlay(Rig& rig) {
    startYesOrNo(rig);
    // Yes costs a life only on a wrong spelling.
    while (rig.shows("l1") || Player::isRightSpelling(rig.text("mcGuess.tf_word"))) {
        rig.tap("btnYes");
    }
    rig.rest();  // YES answers each new word only once the finger has rested.
    return rig.box("btnYes").centre();
}

// The mute of game 1's play screen as its clock ends, where the form's close then lies.
Point reachMuteAsTheClockEnds(Rig& rig) {
    startYesOrNo(rig);
    rig.wait(75s - 500ms);
    return rig.box("btnMute2").centre();
}

// A misspelled word in game 1, whose right NO brings up the spellings, one of them under NO.
Point reachRightNo(Rig& rig) {
    startYesOrNo(rig);
    while (Player::isRightSpelling(rig.text("mcGuess.tf_word"))) rig.tap("btnYes");
    rig.rest();
    return rig.box("btnNo").centre();
}

// A tile of game 8's fourth row as the clock of 30 SECONDS ends, where the form's SUBMIT then
// lies.
Point reachTilesAsTheClockEnds(Rig& rig) {
    rig.openGame(8);
    rig.tap("btn2");
    rig.rest();
    rig.tap("b1.bc1");  // The clock starts at the first tap on a tile.
    rig.wait(30s - 500ms);
    rig.listen();
    return {kStage.centre().x, 339};
}

void winWordsOfGame5(Rig& rig, int count) {
    for (int word = 0; word < count; ++word) {
        const bool right = Player::isRightSpelling(rig.text("mcWord.tf_word"));
        rig.tap(right ? "btnCorrect" : "btnWrong");
    }
}

// The answer that wins level 1 of game 5; its way on comes up where the answers were.
Point reachLevelWon(Rig& rig) {
    rig.openGame(5);
    rig.tap("btnStart");
    rig.wait(1300ms);
    winWordsOfGame5(rig, 2);
    rig.rest();
    const bool right = Player::isRightSpelling(rig.text("mcWord.tf_word"));
    return rig.box(right ? "btnCorrect" : "btnWrong").centre();
}

// The post of game 5's score so far, whose form opens with a key under that button.
Point reachMidLevelPost(Rig& rig) {
    rig.openGame(5);
    rig.tap("btnStart");
    rig.wait(1300ms);
    winWordsOfGame5(rig, 3);
    rig.wait(2s);
    // Left of its middle, which falls between two keys.
    return rig.box("mcInfo.btnSubmit").centre() - Point{20, 0};
}

/// Ticks what is spelled right on a tick round that has just begun, and answers where CHECK is.
Point tickRightly(Rig& rig) {
    rig.wait(kRoundIntro);
    for (int number = 1; number <= 4; ++number) {
        const std::string tile = numbered("b", number);
        if (Player::isRightSpelling(rig.text(tile + ".tf_word"))) rig.tap(tile);
    }
    return rig.box("btnCheck").centre();
}

// CHECK on a tick round of game 4, which turns into NEXT where it was once the round is judged.
Point reachJudgedRound(Rig& rig) {
    rig.openGame(4);
    rig.tap("btnStart");
    return tickRightly(rig);
}

// NEXT on a judged round of game 4, which brings up the next round with its CHECK there, live
// once its intro is over.
Point reachNextRound(Rig& rig) {
    const Point check = reachJudgedRound(rig);
    rig.tapAt(check);
    rig.wait(kRoundJudged);
    return check;
}

// The last round of practice in game 4, whose END PRACTICE leads to the menu, where MORE SPELLING
// APPS then lies.
Point reachEndOfPractice(Rig& rig) {
    rig.openGame(4);
    rig.tap("btnPractice");
    while (true) {
        const Point check = tickRightly(rig);
        rig.rest();  // Without an intro, CHECK comes up under the finger that tapped NEXT.
        rig.tapAt(check);
        rig.wait(kRoundJudged);
        if (rig.text("btnCheck.tf_info") == "END PRACTICE") return check;
        rig.tapAt(check);
    }
}

// The hint that ends a practice mix of game 2 on its fifteenth word. The screen after practice
// has no form, and its PLAY AGAIN lies there.
Point reachLastHint(Rig& rig) {
    rig.openGame(2);
    rig.tap("btnType9");
    rig.rest();
    rig.tap("btnStart");
    rig.wait(1s);
    for (int word = 1; word < 15; ++word) {
        rig.tap("mcReady");
        rig.tap("btnHint");
        rig.rest();  // READY comes back where it was tapped.
    }
    rig.tap("mcReady");
    return rig.box("btnHint").centre();
}

// The exit of a practice game, which leads to a screen without a form, with its own exit there.
std::function<Point(Rig&)> reachPracticeExit(std::function<void(Rig&)> practise) {
    return [practise = std::move(practise)](Rig& rig) {
        practise(rig);
        return rig.box("btnExit").centre();
    };
}

void practiseBlankLetters(Rig& rig) {
    rig.openGame(3);
    rig.tap("btnSwitch");
    rig.tap("btn1");
    rig.rest();
    rig.tap("btnStart");
    rig.wait(kGetReady);
}

void practiseLetterMemory(Rig& rig) {
    rig.openGame(6);
    rig.tap("btnStart3");
    rig.rest();
    rig.tap("btnGo");
    rig.wait(1s);
}

// START of Blank Letters, under which the word's TAP TO FILL IT IN comes up.
Point reachStartOfBlankLetters(Rig& rig) {
    rig.openGame(3);
    rig.tap("btn1");
    rig.rest();
    return rig.box("btnStart").centre();
}

// TAP TO FILL IT IN, under which the pad comes up.
Point reachTheWord(Rig& rig) {
    const Point start = reachStartOfBlankLetters(rig);
    rig.tapAt(start);
    rig.wait(kGetReady);
    // Above its middle, which falls between two rows of keys.
    return rig.box("btnTap").centre() - Point{0, 20};
}

bool letterTyped(Rig& rig) {
    return rig.number("tf_score") != 0 || !rig.shows("l4");
}

/// A key of the pad whose letter is not in `word`.
std::string keyOutside(std::string_view word) {
    int place = 0;
    while (word.find(static_cast<char>('A' + place)) != std::string_view::npos) ++place;
    return numbered("letter", place + 1);
}

// A key of Blank Letters' practice pad that the player taps again and again, which types every
// time: a letter that is not in the word, and so is never the last one.
Point reachPadAlreadyUp(Rig& rig) {
    practiseBlankLetters(rig);
    const std::string key = keyOutside(rig.text("tf_word"));
    rig.tap("btnTap");
    rig.rest();
    rig.listen();
    return rig.box(key).centre();
}

// Another key of that pad, tapped 100 ms after the pad came up under TAP WHEN YOU ARE READY.
Point reachAnotherKeyJustAfterThePad(Rig& rig) {
    practiseBlankLetters(rig);
    const std::string key = keyOutside(rig.text("tf_word"));
    rig.tap("btnTap");
    rig.wait(100ms);
    rig.listen();
    return rig.box(key).centre();
}

// YES in practice, where it answers word after word.
Point reachYesInPractice(Rig& rig) {
    startYesOrNo(rig, "btnPractice");
    rig.listen();
    return rig.box("btnYes").centre();
}

bool typedInTheName(Rig& rig) {
    return rig.shows("leader.tf_name") && rig.text("leader.tf_name") != "GUEST";
}

bool leftTheScreen(Rig& rig, std::string_view label) {
    return rig.screen() != label;
}

const Place kPlaces[]{
    {"SavedGamePrompt", reachSavedGame,
     once([](Rig& rig) { return rig.stored("gravolet")["lastscore"] != 1093; })},
    {"FormAtTheEndOfPlay", reachEndOfPlay, once(typedInTheName)},
    {"FormAsTheClockEnds", reachTilesAsTheClockEnds, once([](Rig& rig) { return rig.posted(); }),
     500ms},
    {"CloseOfTheFormUnderMute", reachMuteAsTheClockEnds,
     once([](Rig& rig) { return !rig.shows("leader"); }), 500ms},
    {"SpellingsUnderNo", reachRightNo,
     once([](Rig& rig) { return !rig.shows("word1") || !rig.shows("l5"); })},
    {"WayOnFromAWonLevel", reachLevelWon,
     once([](Rig& rig) { return rig.number("tf_level") != 1; }), 2s},
    {"FormOfAWonLevel", reachMidLevelPost, once(typedInTheName)},
    {"WayOnFromAJudgedRound", reachJudgedRound,
     once([](Rig& rig) { return rig.text("tf_round") != "1/10"; }), kRoundJudged},
    {"CheckOfTheNextRound", reachNextRound,
     once([](Rig& rig) { return rig.text("btnCheck.tf_info") != "CHECK"; }), kRoundIntro},
    {"MenuAfterPractice", reachEndOfPractice,
     once([](Rig& rig) { return rig.shows("extra.btnExit"); })},
    // Seed 3 draws the mode that names the letter.
    {"ScreenAfterPractice", reachLastHint,
     once([](Rig& rig) { return leftTheScreen(rig, "over"); }), 200ms, 3},
    {"ScreenAfterPracticeOfBlankLetters", reachPracticeExit(practiseBlankLetters),
     once([](Rig& rig) { return leftTheScreen(rig, "over"); })},
    {"ScreenAfterPracticeOfLetterMemory", reachPracticeExit(practiseLetterMemory),
     once([](Rig& rig) { return leftTheScreen(rig, "over"); })},
    {"WordUnderStart", reachStartOfBlankLetters,
     once([](Rig& rig) { return rig.shows("mcLetters"); }), kGetReady},
    {"PadUnderTheWord", reachTheWord, once(letterTyped)},
    {"HowToUnderItsMode",
     [](Rig& rig) {
         rig.openGame(2);
         return rig.box("btnType7").centre();
     },
     once([](Rig& rig) { return leftTheScreen(rig, "howto"); })},
    {"MenuUnderAHowTosExit",
     [](Rig& rig) {
         rig.openGame(2);
         rig.tap("btnType1");
         rig.rest();
         return rig.box("btnExit").centre();
     },
     once([](Rig& rig) { return rig.moduleName().empty(); })},
    {"GameMenuUnderItsTile",
     [](Rig& rig) {
         rig.start();
         return rig.box("g6").centre();
     },
     once([](Rig& rig) { return rig.screen() == "howto"; })},
    {"HowToThatTakesATapAnywhere",
     [](Rig& rig) {
         rig.openGame(7);
         return rig.box("btnStart").centre();
     },
     once([](Rig& rig) { return leftTheScreen(rig, "howto"); })},
    {"PageUnderTheBarsButton",
     [](Rig& rig) {
         rig.openGame(1);
         rig.tap("btnBar");
         rig.rest();
         rig.listen();
         return rig.box("Meny.btn1").centre();
     },
     [](Rig& rig) { return std::min(rig.openings(), 1); }},
    {"ButtonUncoveredByAClosingBar",
     [](Rig& rig) {
         rig.openGame(1);
         rig.tap("btnBar");
         rig.rest();
         return rig.box("Meny.btn3").centre();
     },
     once([](Rig& rig) { return rig.shows("Meny"); })},
    {"TilesUnderTheModes",
     [](Rig& rig) {
         rig.openGame(8);
         return rig.box("btn3").centre();
     },
     once([](Rig& rig) { return !rig.shows("help"); })},
    {"BoardPageUnderItsButton",
     [](Rig& rig) {
         rig.openGame(5);
         return rig.box("btnRes").centre();
     },
     once([](Rig& rig) { return rig.state("leader") == 3; })},
    // The first touch judges the word in play, and brings up the next one under YES.
    {"YesOverAndOver", reachYesInPractice,
     [](Rig& rig) {
         return rig.count({"right", "wrong"}) - 1;
     }},
    {"LettersOfAPadAlreadyUp", reachPadAlreadyUp, [](Rig& rig) { return rig.count({"wrong"}); },
     0ms, std::nullopt, true},
    {"AnotherKeyJustAfterThePad", reachAnotherKeyJustAfterThePad,
     [](Rig& rig) { return rig.count({"wrong"}); }, 0ms, std::nullopt, true},
};

/// Taps, and taps again `gap` after the first lifted.
void doubleTap(Rig& rig, Point first, Point second, Millis gap = 60ms) {
    rig.tapAt(first);
    rig.wait(gap);
    rig.tapAt(second);
}

void doubleTap(Rig& rig, std::string_view name) {
    const Point spot = rig.box(name).centre();
    doubleTap(rig, spot, spot);
}

/// Presses for 40 ms, as a quick finger does.
void tapBriefly(Rig& rig, Point point) {
    Stage& stage = rig.driver().stage();
    stage.pointerDown(point);
    rig.wait(40ms);
    stage.pointerUp(point);
}

/// The right or the wrong half of game 8's lowest tile.
std::string halfOfLowestTile(Rig& rig, bool right) {
    std::string lowest;
    for (const char* tile : {"b1", "b2", "b3", "b4", "b5"}) {
        if (rig.shows(tile) && (lowest.empty() || rig.box(tile).y > rig.box(lowest).y)) {
            lowest = tile;
        }
    }
    const bool first = Player::isRightSpelling(rig.text(lowest + ".bc1.tf_word")) == right;
    return lowest + (first ? ".bc1" : ".bc2");
}

/// A way of touching that a child or a quick player has, where something comes up or changes.
struct Tempo {
    const char* name;
    /// Plays from the app's start, and answers how many of its touches went wrong: reached what
    /// came up after them, or were lost though nothing near them had changed.
    std::function<int(Rig&)> mistakes;
};

std::ostream& operator<<(std::ostream& out, const Tempo& tempo) {
    return out << tempo.name;
}

/// As many as `wanted` less `got`, or as many as `got` beyond one.
int shortOf(int wanted, int got) {
    return std::abs(wanted - got);
}

const Tempo kTempos[]{
    // A second tap 60 ms after the first, drifted by 8 to 20 units onto what the first brought up.
    {"StartOfLevelJudgeUnderItsTile",
     [](Rig& rig) {
         rig.start();
         doubleTap(rig, {127, 499}, {127, 511});
         return rig.screen() == "menu" ? 0 : 1;
     }},
    // START, 440 units wide, comes up under the tile's tap: a second finger 70 units off is heard.
    {"StartOfLevelJudgeFarFromTheTapUnderIt",
     [](Rig& rig) {
         rig.start();
         tapBriefly(rig, {141, 521});
         rig.wait(50ms);
         tapBriefly(rig, {210, 532});
         return rig.screen() == "menu" ? 1 : 0;
     }},
    {"ModeOfEightModesUnderItsTile",
     [](Rig& rig) {
         rig.start();
         doubleTap(rig, {300, 231}, {300, 243});
         return rig.screen() == "menu" ? 0 : 1;
     }},
    {"PadOfBlankLettersUnderTheWord",
     [](Rig& rig) {
         reachStartOfBlankLetters(rig);
         rig.tap("btnStart");
         rig.wait(kGetReady);
         doubleTap(rig, {240, 636}, {240, 644});
         return letterTyped(rig) ? 1 : 0;
     }},
    {"NameUnderTheCloseOfPlayInTurns",
     [](Rig& rig) {
         rig.openGame(1);
         rig.tap("btnMulti");
         rig.rest();
         doubleTap(rig, {240, 570}, {248, 578});
         return rig.text("f1.tf").empty() ? 0 : 1;
     }},
    {"SpellingUnderNo",
     [](Rig& rig) {
         reachRightNo(rig);
         // On NO, but between the second and third spellings that come up, and then on the second.
         const Point gap{rig.box("btnNo").centre().x, 634};
         doubleTap(rig, gap, gap - Point{0, 12});
         return rig.shows("word1") && rig.shows("l5") ? 0 : 1;
     }},
    // GOT IT closes the card that covered START, ERASE ALL and the keys: a second tap 150 ms
    // later, drifted 31 units any way, reaches none of them.
    {"WhatGotItUncoversAllAround",
     [](Rig& rig) {
         rig.openGame(1);
         rig.tap("btnMulti");
         std::vector<Point> drifts{{12, -30}};
         for (int step = 0; step < 12; ++step) {
             const double angle = step * std::numbers::pi / 6;
             drifts.push_back(Point{std::cos(angle), std::sin(angle)} * 31);
         }
         const Point gotIt{240, 570};
         for (const Point drift : drifts) {
             if (drift != drifts.front()) rig.tap("btnHelp");
             rig.rest();
             doubleTap(rig, gotIt, gotIt + drift, 150ms);
             rig.rest();
             if (rig.shows("info.help") || !rig.text("f1.tf").empty()) return 1;
         }
         return 0;
     }},
    // GOT IT closes the card over a key whose box lies exactly a reach below the tap.
    {"KeyUncoveredAtTheEdgeOfReach",
     [](Rig& rig) {
         rig.openGame(1);
         rig.tap("btnMulti");
         rig.wait(300ms);
         tapBriefly(rig, {150, 594});
         rig.wait(100ms);
         tapBriefly(rig, {150, 638});
         return rig.text("f1.tf").empty() ? 0 : 1;
     }},
    // A press on GOT IT that slides down and lifts beside F, and then a tap on F.
    {"KeyUncoveredBesideASlideOffGotIt",
     [](Rig& rig) {
         rig.openGame(1);
         rig.tap("btnMulti");
         rig.rest();
         Stage& stage = rig.driver().stage();
         stage.pointerDown({240, 570});
         rig.wait(118ms);
         stage.pointerUp({216, 634});
         rig.wait(228ms);
         stage.pointerDown({195, 649});
         rig.wait(31ms);
         stage.pointerUp({195, 649});
         return rig.text("f1.tf").empty() ? 0 : 1;
     }},
    // A press on MORE brings up RATE IT and slides off the bottom of the stage; then a tap on it.
    {"RateItBesideASlideOffTheStage",
     [](Rig& rig) {
         rig.openGame(1);
         rig.listen();
         Stage& stage = rig.driver().stage();
         stage.pointerDown({394, 753});
         rig.wait(150ms);
         stage.pointerUp({309, 811});
         rig.wait(183ms);
         tapBriefly(rig, {309, 798});
         return rig.openings();
     }},
    // A second tap at the same spot on a control that changed what it does.
    {"MuteOnAndOff",
     [](Rig& rig) {
         rig.openGame(1);
         rig.wait(1s);  // The menu has come in.
         const double before = rig.alpha("btnMute");
         doubleTap(rig, "btnMute");
         return rig.alpha("btnMute") != before ? 0 : 1;
     }},
    {"PrivacyOpenedAndShut",
     [](Rig& rig) {
         rig.openGame(2);
         const int closed = rig.state("mcPrivacy");
         doubleTap(rig, "btnPrivacy");
         return rig.state("mcPrivacy") != closed ? 0 : 1;
     }},
    {"PracticeSwitchedOnAndOff",
     [](Rig& rig) {
         rig.openGame(3);
         const int before = rig.state("btnSwitch");
         doubleTap(rig, "btnSwitch");
         return rig.state("btnSwitch") != before ? 0 : 1;
     }},
    {"YesOfLevelJudgeOnTheNextWord",
     [](Rig& rig) {
         rig.openGame(5);
         rig.tap("btnStart");
         rig.wait(1300ms);
         rig.listen();
         doubleTap(rig, "btnCorrect");
         return shortOf(1, rig.count({"right", "wrongSound"}));
     }},
    {"YesOfTimeBarOnTheNextWord",
     [](Rig& rig) {
         rig.openGame(7);
         rig.tap("btnStart");
         rig.rest();
         rig.tapAt({240, 300});
         rig.wait(1500ms);
         rig.listen();
         doubleTap(rig, "btn1");
         return shortOf(1, rig.count({"ComboSound", "wrong"}));
     }},
    // What must stay quick.
    {"YesOnTheNextWordAfterAPause",
     [](Rig& rig) {
         const Point yes = reachYesInPractice(rig);
         doubleTap(rig, yes, yes, 340ms);
         return shortOf(2, rig.count({"right", "wrong"}));
     }},
    {"RelabelledAnswerAfterAPause",
     [](Rig& rig) {
         rig.openGame(2);
         rig.tap("btnType2");
         rig.rest();
         rig.tap("btnStart");
         rig.wait(frames(37));
         std::string right;
         for (const char* option : {"word1", "word2", "word3", "word4"}) {
             if (Player::isRightSpelling(rig.text(std::string(option) + ".tf"))) right = option;
         }
         rig.listen();
         const Point spot = rig.box(right).centre();
         doubleTap(rig, spot, spot, 340ms);
         return shortOf(2, rig.count({"right", "wrong"}));
     }},
    {"ToggleTappedBack",
     [](Rig& rig) {
         rig.openGame(7);
         const std::string before = rig.text("btnL");
         const Point toggle = rig.box("btnL").centre();
         doubleTap(rig, toggle, toggle, 390ms);
         return rig.text("btnL") == before ? 0 : 1;
     }},
    {"CheckAfterTicksElsewhere",
     [](Rig& rig) {
         // In practice a round has no intro: NEXT brings CHECK up under the finger at once.
         rig.openGame(4);
         rig.tap("btnPractice");
         const Point check = tickRightly(rig);
         rig.rest();
         rig.tapAt(check);
         rig.wait(kRoundJudged);
         rig.tapAt(check);
         for (const char* tile : {"b1", "b2"}) {
             rig.wait(340ms);
             rig.tapAt(rig.box(tile).centre());
         }
         rig.wait(340ms);
         rig.tapAt(check);
         return rig.text("btnCheck.tf_info") == "CHECK" ? 1 : 0;
     }},
    {"TileMenuBesideARestingThumb",
     [](Rig& rig) {
         rig.start();
         Stage& stage = rig.driver().stage();
         stage.pointerDown({10, 790}, 1);
         doubleTap(rig, {127, 540}, {127, 540}, 340ms);
         stage.pointerUp({10, 790}, 1);
         return rig.screen() == "game" ? 0 : 1;
     }},
    // Game 7's how-to waits for a tap anywhere, which a thumb resting far off leaves alone.
    {"TapAnywhereBesideARestingThumb",
     [](Rig& rig) {
         rig.start();
         Stage& stage = rig.driver().stage();
         stage.pointerDown({10, 790}, 1);
         rig.wait(400ms);
         rig.tap("g7");
         rig.wait(600ms);
         rig.tap("btnStart");
         rig.wait(1s);
         tapBriefly(rig, {240, 450});
         stage.pointerUp({10, 790}, 1);
         return rig.screen() == "game" ? 0 : 1;
     }},
    // A thumb that was down as the app left the screen holds nothing shut once it is back.
    {"QuitWhereAThumbLayAsTheAppLeft",
     [](Rig& rig) {
         rig.start();
         rig.driver().stage().pointerDown({40, 40}, 1);
         rig.background();
         rig.foreground();
         rig.openGame(1);
         rig.rest();
         rig.tapAt(rig.box("btnQuit").centre());
         return rig.moduleName().empty() ? 0 : 1;
     }},
    {"WordTypedOnAPadAlreadyUp",
     [](Rig& rig) {
         rig.openGame(3);
         rig.tap("btn4");
         rig.rest();
         rig.tap("btnStart");
         rig.wait(kGetReady);
         const std::string word = rig.text("tf_word");
         rig.tap("btnTap");
         rig.rest();
         for (const char letter : word) {
             rig.tapAt(rig.box(numbered("letter", letter - 'A' + 1)).centre());
             rig.wait(120ms);
         }
         return rig.text("tf_word") == word ? 0 : 1;
     }},
    {"FallingTilesTappedAsTheyLand",
     [](Rig& rig) {
         rig.openGame(8);
         rig.tap("btn2");
         rig.rest();
         constexpr int kTiles = 10;
         for (int tile = 0; tile < kTiles; ++tile) {
             rig.tapAt(rig.box(halfOfLowestTile(rig, true)).centre());
             rig.wait(200ms);  // The stack slides down one place.
         }
         return shortOf(kTiles, static_cast<int>(rig.number("tf_score")));
     }},
};

class AtATempo : public Rig, public testing::WithParamInterface<Tempo> {};

TEST_P(AtATempo, AFingerShutsWhatComesUpWithinItsReachUntilItRestsAndNothingElse) {
    EXPECT_EQ(GetParam().mistakes(*this), 0);
}

INSTANTIATE_TEST_SUITE_P(All, AtATempo, testing::ValuesIn(kTempos),
                         [](const auto& info) { return std::string(info.param.name); });

class UnderAFinger : public Rig, public testing::WithParamInterface<Place> {};

TEST_P(UnderAFinger, OnlyWhatCameUpUnderTheFingerWaitsUntilNoFingerHasBeenDownForAMoment) {
    const Place& place = GetParam();
    if (place.seed) useSeed(*place.seed);
    for (const Touches& touches : kTouches) {
        SCOPED_TRACE(touches.name);
        const Point spot = place.reach(*this);
        const int presses = touches.play(*this, spot, place.arrival);
        if (place.live) {
            EXPECT_EQ(place.taken(*this), presses);
        } else {
            EXPECT_EQ(place.taken(*this), 0);
            wait(TouchGuard::kWait - 1ms);
            tapAt(spot);
            EXPECT_EQ(place.taken(*this), 0);
        }
        wait(TouchGuard::kWait);
        tapAt(spot);
        EXPECT_EQ(place.taken(*this), place.live ? presses + 1 : 1);
        restart();
    }
    if (place.live) return;

    // After a pause the first tap counts.
    const Point spot = place.reach(*this);
    tapAt(spot);
    wait(std::max(place.arrival, TouchGuard::kWait));
    tapAt(spot);
    EXPECT_EQ(place.taken(*this), 1);
}

INSTANTIATE_TEST_SUITE_P(All, UnderAFinger, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brivomar
