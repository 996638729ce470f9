/*
 * Runs the word loop of a yes-or-no game. `showOptions` deals a word and resets its worth; the
 * answer then leads to `misjudge`, to `winWord` or to `openPick`, after which `checkWord` judges
 * the pick. Two timers cut in: one lowers the worth and treats zero as a miss, the other ends the
 * game. A miss goes through `survivesMiss`, which may call `endGame`, so its callers carry on only
 * when it answers true.
 */
#include "shell/guess_round.h"

namespace brivomar {
namespace {

constexpr int kPickBonus = 25;
/// A penalty that leaves less than this leaves nothing.
constexpr Number kLeastKeptScore = 50;
constexpr int kLastSeconds = 5;
constexpr double kPracticeMarkShift = -65;

}  // namespace

GuessRound::GuessRound(GameShell& shell, const GuessVariant& variant, const WordBank& bank,
                       Number& score, bool practice)
    : GameScreen(shell, std::string(variant.label)),
      variant(variant),
      a(bank, shell.random(), variant.spareRows),
      score(score),
      practice(practice) {
    // This also clears the caller's variable, which `score` refers to.
    setScore(0);
    addExit(std::string(variant.exitName)).onRelease([this] { endGame(); });
    addMute("btnMute2");
    if (practice) {
        figures.hide();
        addPracticeNote();
        mark.moveBy(kPracticeMarkShift, 0);
    }
}

void GuessRound::startGame() {
    showOptions();
    if (!practice) tmLimit.start();
}

void GuessRound::showOptions() {
    count = variant.wordPoints;
    tf_count.setNumber(count);
    // Practice leaves this timer off, so a word there keeps its full worth and never runs out.
    if (!practice) tm.start();

    const WordRow& row = a.draw();
    answer = row.right;
    wordShown(answer);
    mcGuess.restart(pick.deal(row));
}

void GuessRound::checkCorrect(Answer given) {
    const bool spelledRight = mcGuess.guess() == answer;
    // The answer is wrong when the two sides differ: a NO to a right spelling compares true with
    // false, while a NO to a wrong one compares false with false and passes.
    if (spelledRight != (given == Answer::Yes)) {
        misjudge(given);
    } else if (spelledRight || !variant.picks) {
        winWord();
    } else {
        openPick();
    }
}

void GuessRound::checkWord(Button& option) {
    if (option.caption.text() == answer) {
        winWord();
        return;
    }
    // A wrong pick costs a life but leaves the choice open, with the worth still falling.
    option.dim(kDeadAlpha);
    markWrongPick(option);
    if (survivesMiss()) shell.playSound(sounds::wrong);
}

void GuessRound::countdown() {
    tf_count.setNumber(--count);
    // The test of `count` comes first, so that a life is taken only at zero. A word worth 50 lasts
    // 50 ticks, which is 5 seconds.
    if (count > 0 || !survivesMiss()) return;
    shell.playSound(sounds::wrong);
    showOptions();
}

void GuessRound::countLimit() {
    tf_word.setNumber(--limit);
    if (variant.ticksAtEnd && limit <= kLastSeconds) shell.playSound(sounds::secondSound);
    if (limit == 0) endGame();
}

void GuessRound::misjudge(Answer given) {
    const bool yes = given == Answer::Yes;
    shell.playSound(sounds::wrong);
    if (yes || variant.marksWrongNo) {
        mark.play(Verdict::Wrong);
    } else {
        mark.rest();  // The last word's tick must not pass for the verdict on this one.
    }
    const Number left = score - (yes ? variant.wrongYesPenalty : variant.wrongNoPenalty);
    // With a penalty of 50, a score of 100 keeps 50, but 90 would keep 40 and so drops to 0. A
    // negative result ends at 0 too.
    setScore(left < kLeastKeptScore ? 0 : left);
    if (survivesMiss()) showOptions();
}

void GuessRound::openPick() {
    if (variant.paysBeforePick) setScore(score + count);
    praise();
    mcGuess.putAway();
    pick.open();
    // The pick goes on from what the NO had left: with 30 points remaining it starts at 55, which
    // also gives it 2.5 seconds more.
    count += kPickBonus;
    tf_count.setNumber(count);
}

void GuessRound::winWord() {
    setScore(score + count);
    praise();
    showOptions();
}

void GuessRound::praise() {
    mark.play(Verdict::Right);
    shell.playSound(sounds::right, variant.rightVolume);
}

bool GuessRound::survivesMiss() {
    // The miss is reported before `endGame` can run, so the last word is not lost. In practice the
    // lives stay as they were.
    wordMissed(answer);
    if (!practice) lifeRow.setLives(--lives);
    if (lives == 0) endGame();
    return lives > 0;
}

void GuessRound::setScore(Number points) {
    score = points;
    tf_score.setNumber(points);
}

}  // namespace brivomar
