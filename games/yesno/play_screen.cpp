#include "games/yesno/play_screen.h"

#include "runtime/text.h"

namespace brivomar::yesno {
namespace {

constexpr int kPickBonus = 25;
constexpr Number kPenalty = 50;
/// A penalty that leaves less than this leaves nothing.
constexpr Number kLeastKeptScore = 50;
constexpr double kPracticeMarkShift = -65;

}  // namespace

PlayScreen::PlayScreen(YesNoGame& game) : GameScreen(game, "game"), game(game) {
    game.score = 0;
    game.all_words.clear();
    addExit("btnMenu").onRelease([&game] { game.endGame(); });
    addMute("btnMute2");
    if (game.practice) {
        game.hlavni.tryAd();
        figures.hide();
        addPracticeNote();
        mcTick.moveBy(kPracticeMarkShift, 0);
    }
}

void PlayScreen::startGame() {
    showOptions();
    if (!game.practice) tmLimit.start();
}

void PlayScreen::showOptions() {
    count = kWordPoints;
    tf_count.setNumber(count);
    if (!game.practice) tm.start();

    const WordRow& row = a.draw();
    answer = row.right;
    mcGuess.restart(pick.deal(row));
}

void PlayScreen::checkCorrect(Answer given) {
    const bool spelledRight = mcGuess.guess() == answer;
    if (spelledRight != (given == Answer::Yes)) {
        game.playSound(sounds::wrong);
        mcTick.play(Verdict::Wrong);
        const Number left = game.score - kPenalty;
        setScore(left < kLeastKeptScore ? 0 : left);
        if (survivesMiss()) showOptions();
    } else if (spelledRight) {
        winWord();
    } else {
        game.playSound(sounds::right);
        mcTick.play(Verdict::Right);
        mcGuess.putAway();
        pick.open();
        count += kPickBonus;
        tf_count.setNumber(count);
    }
}

void PlayScreen::checkWord(Button& option) {
    if (option.caption.text() == answer) {
        winWord();
        return;
    }
    option.dim(kDeadAlpha);
    mcTick.play(Verdict::Wrong);
    if (survivesMiss()) game.playSound(sounds::wrong);
}

void PlayScreen::countdown() {
    tf_count.setNumber(--count);
    if (count > 0 || !survivesMiss()) return;
    game.playSound(sounds::wrong);
    showOptions();
}

void PlayScreen::countLimit() {
    tf_word.setNumber(--limit);
    if (limit == 0) game.endGame();
}

void PlayScreen::winWord() {
    setScore(game.score + count);
    mcTick.play(Verdict::Right);
    game.playSound(sounds::right);
    showOptions();
}

bool PlayScreen::survivesMiss() {
    addOnce(game.all_words, answer);
    if (!game.practice) lifeRow.setLives(--lives);
    if (lives == 0) game.endGame();
    return lives > 0;
}

void PlayScreen::setScore(Number score) {
    game.score = score;
    tf_score.setNumber(score);
}

}  // namespace brivomar::yesno
