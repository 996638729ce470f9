/*
 * Takes a game from its words to its result. `start` replaces `round` as a whole and shows a
 * pause; `showNextWord` then steps through the words, and after the last one `endGame` settles the
 * bonus and opens the closing screen. The chosen level, `challenge` and `custom` are set from
 * outside before `start`. The letter layout and the player's own words outlive a round, and are
 * written to the store whenever they are saved.
 */
#include "games/blankletters/blank_letters_game.h"

#include <algorithm>

#include "games/blankletters/levels.h"
#include "games/blankletters/menu_screen.h"
#include "games/blankletters/over_screen.h"
#include "games/blankletters/pause_screen.h"
#include "runtime/text.h"
#include "words/deck.h"

namespace brivomar::blankletters {
namespace {

// The constructor reads "keyboard" and "savedWords" back under these same names, so a key has to
// be renamed in both places.
ShellVariant shellVariant() {
    const Numbers seed = seedHistory();
    return {
        .store = {"nodwyre",
                  {{FirstRun::Absent,
                    {{"g1", 0},
                     {"g2", 0},
                     {"g3", 0},
                     {"g4", 0},
                     {"g5", 0},
                     {"g6", 0},
                     {"total", 0},
                     {"nick", kGuest},
                     {"best", 0}}},
                   {FirstRun::Absent,
                    {{"progress1", seed},
                     {"progress2", seed},
                     {"progress3", seed},
                     {"progress4", seed}}},
                   {FirstRun::Absent,
                    {{"progress5", seed}, {"progress6", seed}, {"progress7", seed}}},
                   {FirstRun::Absent, {{"keyboard", 1}}},
                   {FirstRun::Absent, {{"savedWords", Texts()}}}}},
        .totalKey = "total",
        .board = boards::kBlankLetters,
        .mute = MuteRule::Volume,
        .clicks = {.showRes = true,
                   .closeLeaderboard = true,
                   .submitTotal = true,
                   .openPrivacy = true},
    };
}

// The store may hold any number, and casting a stray one would give a layout that does not exist.
// 2 gives `QwertyTiles`, while 0 or 7 gives `Alphabet`. A layout added after `Keyboard` needs the
// upper bound moved.
PadLayout layoutOf(Number stored) {
    const bool known = stored >= static_cast<Number>(PadLayout::Alphabet) &&
                       stored <= static_cast<Number>(PadLayout::Keyboard);
    return known ? static_cast<PadLayout>(stored) : PadLayout::Alphabet;
}

// Stable, so words of equal length keep their order: lengths 7, 5, 7 become 5, then the two sevens
// as they stood.
void sortByLength(Texts& words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const auto& one, const auto& other) { return one.size() < other.size(); });
}

}  // namespace

BlankLettersGame::BlankLettersGame(const GameContext& context, WordBank rows)
    : GameShell(context, shellVariant()),
      keyboard(layoutOf(sopic.number("keyboard"))),
      customWords(kWordLimits.admit(sopic.texts("savedWords"))),
      a(std::move(rows)) {
    // Comes last, when all the members are set, since the menu is handed the game itself.
    gotoScreen<MenuScreen>(*this);
}

void BlankLettersGame::start() {
    // A game with the player's own words is never scored.
    if (custom) challenge = false;
    // The fields not named here take their defaults: word 0, no score, full lives and no words
    // played.
    round = {.a_words = initWords()};
    gotoScreen<PauseScreen>(*this, "starting", "GET READY");
}

Texts BlankLettersGame::initWords() {
    Texts words;
    if (custom) {
        // The editor shows the words in the order in which they were last played.
        sortByLength(customWords);
        // The argument is a copy, because `saveWords` moves its parameter into `customWords`.
        saveWords(customWords);
        // Only the round gets capitals; the saved list keeps the player's spelling.
        for (const std::string& word : customWords) words.push_back(upperCase(word));
    } else {
        Deck deck(a, random());
        while (words.size() < kMaxLevels) words.push_back(deck.draw().right);
        sortByLength(words);
    }
    return words;
}

void BlankLettersGame::showNextWord() {
    // The step comes before the test: from 8 it goes to 9, the tenth word, and from 9 to 10, which
    // ends the game and leaves `currentWord` at `kMaxLevels` for `endGame` to check.
    if (++round.currentWord == kMaxLevels) {
        endGame();
    } else {
        gotoScreen<PauseScreen>(*this, "nextWord", "NEXT WORD");
    }
}

void BlankLettersGame::endGame() {
    // Set anew at each end, so a badge does not carry over. A game ended before its last word gets
    // no bonus, even with all lives left.
    bonus = round.lives == kLives && round.currentWord == kMaxLevels;
    if (bonus) round.score += kNoLossBonus;
    gotoScreen<OverScreen>(*this);
}

void BlankLettersGame::saveKeyboard(PadLayout layout) {
    keyboard = layout;
    sopic.save("keyboard", static_cast<Number>(layout));
}

void BlankLettersGame::saveWords(Texts words) {
    customWords = std::move(words);
    sopic.save("savedWords", customWords);
}

std::string BlankLettersGame::modeName(int mode) const {
    return levelOf(mode).title;
}

}  // namespace brivomar::blankletters
