/*
 * Runs a single word from its first showing to its last blank. The constructor picks the blanks
 * while the word is still whole; a tap then blanks it and brings up the pad, and typeChar checks
 * each letter against the current blank. The screen ends through the last right letter, the clock
 * or the last life. Score, lives and the list of played words live in the game's round and so
 * carry over to the next word.
 */
#include "games/blankletters/play_screen.h"

#include <algorithm>
#include <numeric>

namespace brivomar::blankletters {
namespace {

constexpr Number kLetterPoints = 10;
constexpr Number kPenalty = 25;
constexpr double kWordDoneVolume = 3;
/// How long a finished word stays.
constexpr Millis kWordDonePause = 350ms;

}  // namespace

PlayScreen::PlayScreen(BlankLettersGame& game) : GameScreen(game, "game"), game(game) {
    addExit("btnExit").onPress([&game] { game.endGame(); });
    addMute("btnMute");
    add<Stat>("tf_round", hud::kLeft, "WORD", round.wordText());
    lifeRow.setLives(round.lives);

    chooseWords();
    info.setState(Info::Whole);
    mcLetters.hide();
    btnTap.onPress([this] { showLetters(); });
    btnTap.setState(game.challenge ? TapLook::Scored : TapLook::Practice);
    btnTap.setCaption(game.challenge ? "TAP TO FILL IT IN" : "TAP WHEN YOU ARE READY");

    // The clock runs from the first showing, so the time spent memorising a scored word counts
    // too.
    if (game.challenge) {
        tm.start();
    } else {
        figures.hide();
        addPracticeNote(hud::kBesideLeft);
    }
}

// Shuffles all positions and keeps the first few, so no position comes up twice. With gapsNumber
// 3, a six-letter word shuffled to 4,1,5,0,2,3 keeps 4,1,5, which an unshuffled level asks as
// 1,4,5.
void PlayScreen::chooseWords() {
    round.wordsPlayed.push_back(origWord);
    gaps.resize(origWord.size());
    std::iota(gaps.begin(), gaps.end(), 0);
    game.random().randomSort(gaps);
    gaps.resize(std::min(gaps.size(), level.gapsNumber));
    if (!level.shuffled) std::sort(gaps.begin(), gaps.end());
}

void PlayScreen::showLetters() {
    mcLetters.show();
    btnTap.hide();
    info.setState(Info::Asking);
    info.setText("FILL IN THE MARKED LETTER");
    writeGappedWord();
    // Needs at least one blank, hence a word that is not empty and a level with gapsNumber above
    // zero.
    high.setHigh(tf_word, gaps.front());
}

void PlayScreen::writeGappedWord() {
    for (const std::size_t position : gaps) setGapAt('_', position);
}

void PlayScreen::typeChar(char letter) {
    if (!allowPlay) return;
    // Only the marked blank counts: a letter that belongs to a later blank is still a mistake.
    if (letter != origWord[gaps[currentGap]]) {
        high.flash();
        decreaseLife();
        return;
    }
    game.click();
    addPoints(kLetterPoints);
    setGapAt(letter, gaps[currentGap]);
    setNextHigh();
}

void PlayScreen::setNextHigh() {
    if (++currentGap < gaps.size()) {
        high.setHigh(tf_word, gaps[currentGap]);
        return;
    }
    // Closes typing for the pause that follows; currentGap now equals gaps.size(), and another
    // letter would read past the end.
    allowPlay = false;
    tm.stop();
    high.hide();
    // The seconds left are the bonus: three blanks filled with 40 seconds to go bring 3 * 10 + 40
    // = 70 points.
    addPoints(limit);
    tick.play(Verdict::Right);
    game.playSound(sounds::right, kWordDoneVolume);
    after(kWordDonePause, [this] { game.showNextWord(); });
}

bool PlayScreen::decreaseLife() {
    game.playSound(sounds::wrong);
    if (!game.challenge) return true;
    addPoints(-kPenalty);
    lifeRow.setLives(--round.lives);
    if (round.lives == 0) game.endGame();
    return round.lives > 0;
}

// Running out of time costs a life and the penalty, like a wrong letter, but also moves on to the
// next word if a life remains.
void PlayScreen::countdown() {
    tf_current.setNumber(--limit);
    if (limit == 0 && decreaseLife()) game.showNextWord();
}

void PlayScreen::setGapAt(char character, std::size_t position) {
    std::string shown = tf_word.text();
    shown[position] = character;
    tf_word.setText(std::move(shown));
}

void PlayScreen::addPoints(Number points) {
    // The score stops at zero: a penalty of 25 on 10 points leaves 0, not -15.
    round.score = std::max<Number>(round.score + points, 0);
    tf_score.setNumber(round.score);
}

}  // namespace brivomar::blankletters
