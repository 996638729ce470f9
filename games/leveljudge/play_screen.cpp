/*
 * Plays one level. The screen is built with question and answers hidden, and the info panel's
 * callback runs initGame, which deals the first word and starts the bar. Each judgement then deals
 * another word until the goal is met, the lives are gone or the bar runs out. A completed level
 * turns the remaining time, then the remaining hearts, into points before the next level is
 * offered.
 */
#include "games/leveljudge/play_screen.h"

#include <algorithm>

namespace brivomar::leveljudge {
namespace {

constexpr int kRightPoints = 50;
constexpr int kPenalty = 15;
constexpr int kHeartPoints = 100;
constexpr int kSecondsBetweenAds = 80;

}  // namespace

PlayScreen::PlayScreen(LevelJudgeGame& game) : GameScreen(game, "game"), game(game) {
    addExit("btnExit").onPress([&game] { game.endGame(); });
    addMute("btnMute");

    bc.add<Label>("", mcWord.question.box(), mcWord.question.style(), "IS THIS SPELLED RIGHT?")
        .onlyIn(Question::Asked);
    bc.setState(Question::Away);
    addAnswerButton(answers, "btnCorrect", Answer::Yes, mcWord).onPress([this] {
        judge(Answer::Yes);
    });
    addAnswerButton(answers, "btnWrong", Answer::No, mcWord).onPress([this] { judge(Answer::No); });
    answers.hide();
}

void PlayScreen::initGame() {
    bc.setState(Question::Asked);
    answers.show();
    setWord();
    levelBar.resetScaler([this] { game.endGame(); });
}

// corrForm has to change together with the card, because judge compares the two. A coin decides
// whether the right form or one of the wrong ones is shown.
void PlayScreen::setWord() {
    Random& random = game.random();
    const WordRow& row = random.pick(game.bank);
    corrForm = row.right;
    mcWord.word.setText(random.coin() ? row.right : random.pick(row.wrong));
}

void PlayScreen::judge(Answer given) {
    const bool correct = mcWord.word.text() == corrForm;
    // Answering No to a misspelling compares false with false, so it counts as right.
    correct == (given == Answer::Yes) ? scoreRight() : scoreWrong();
    if (limit == 0) {
        levelComplete();
    } else if (lives == 0) {
        game.endGame();
    } else {
        setWord();
    }
}

void PlayScreen::scoreRight() {
    game.playSound(sounds::right);
    mcTick.play(Verdict::Right);
    addScore(kRightPoints);
    tf_limit.setNumber(--limit);
}

void PlayScreen::scoreWrong() {
    game.playSound(sounds::wrongSound);
    mcTick.play(Verdict::Wrong);
    addScore(-kPenalty);
    hearts.lose(--lives);
    game.mistakes.push_back(corrForm);
}

void PlayScreen::addScore(int points) {
    // The score stops at zero: a penalty of 15 on 10 points leaves 0, not -5.
    game.score = std::max<Number>(0, game.score + points);
    tf_score.setNumber(game.score);
}

void PlayScreen::levelComplete() {
    mcTick.rest();
    hearts.dropMoving();
    mcWord.word.setText("");
    bc.setState(Question::Away);
    answers.hide();
    game.playSound(sounds::completeSound);
    mcInfo.complete();
    game.showAdIfDue(kSecondsBetweenAds);
    // The hearts wait for the bar to finish draining, so the two bonuses are counted one after the
    // other.
    levelBar.drain(
        [this](int points) {
            addScore(points);
            mcInfo.addTimeBonus(points);
        },
        [this] { heartsEffect(); });
}

// Calls itself after each collected heart. With 2 lives left it collects hearts 1 and 0, adds 200
// points, and offers the next level on the third call. Reaching zero lives here does not end the
// game, as only judge tests for that.
void PlayScreen::heartsEffect() {
    if (lives == 0) {
        mcInfo.offerNext();
        return;
    }
    game.playSound(sounds::Collect);
    hearts.collect(--lives, [this] {
        addScore(kHeartPoints);
        mcInfo.addHeartBonus(kHeartPoints);
        heartsEffect();
    });
}

}  // namespace brivomar::leveljudge
