/*
 * Keeps the question number, counter, lives and score for the quiz screens built on it. A derived
 * screen calls playIntro, then nextQuestion for each question, and reports answers through
 * winQuestion and survivesMiss. nextQuestion and survivesMiss end the game themselves and answer
 * false, after which the caller must start no new question.
 */
#include "games/eightmode/quiz_screen.h"

#include <algorithm>

#include "ui/bar.h"

namespace brivomar::eightmode {
namespace {

constexpr Millis kIntroLength = frames(37);
constexpr int kAnswerBonus = 10;
constexpr double kRightVolume = 2;

std::string outOfAll(int question) {
    return std::to_string(question) + "/" + std::to_string(kGameLength);
}

}  // namespace

QuizScreen::QuizScreen(EightModeGame& game, const QuizVariant& variant, Millis counterStep)
    : GameScreen(game, std::string(variant.label)),
      game(game),
      lives(variant.baseLives + game.extraLives()),
      panel(add<Node>(std::string(variant.panelName))),
      counter(add<Stat>(std::string(variant.counterName), hud::kMiddle, "POINTS",
                        std::to_string(variant.counterStart))),
      lifeRow(panel.add<LifeRow>("", hud::kLives, variant.baseLives)),
      counterStart(variant.counterStart),
      number(panel.add<Stat>(std::string(variant.numberName), hud::kLeft,
                             std::string(variant.numberCaption), outOfAll(1))),
      tm(timer(counterStep, [this] { countdown(); })) {
    heading.setText(nameOf(game.mode));
    addMute("btnMute2");
    // The row was made for the base lives, so it is now given the total, such as 5 + 1 extra = 6.
    lifeRow.setLives(lives);
    if (game.practice) {
        counter.hide();
        tf_score.hide();
        lifeRow.hide();
        addPracticeNote(hud::kBesideLeft);
    }
}

void QuizScreen::playIntro(Rect box, Action start) {
    auto& intro = add<Card>("", box);
    intro.add<GetReady>("", intro.area().centre(), game.accent, kIntroLength,
                        [&intro, start = std::move(start)] {
                            // The card goes first, so that what start shows does not lie under it.
                            intro.remove();
                            start();
                        });
}

bool QuizScreen::nextQuestion() {
    if (current == kGameLength) {
        game.endGame();
        return false;
    }
    number.setText(outOfAll(++current));
    count = counterStart;
    counter.setNumber(count);
    // Without this start, practice keeps count at its full value, so each right answer adds 100 or
    // 160 to a score that is hidden and not booked.
    if (!game.practice) tm.start(count);
    return true;
}

void QuizScreen::winQuestion() {
    tm.stop();
    addPoints(count + kAnswerBonus);
    game.playSound(sounds::right, kRightVolume);
}

void QuizScreen::addPoints(Number points) {
    // With 4 points and a penalty of 10, the larger of 0 and -6 leaves 0.
    game.score = std::max<Number>(0, game.score + points);
    tf_score.setNumber(game.score);
}

bool QuizScreen::survivesMiss() {
    if (game.practice) return true;
    lifeRow.setLives(--lives);
    if (lives <= 0) game.endGame();
    return lives > 0;
}

void QuizScreen::countdown() {
    counter.setNumber(--count);
    if (count == 0) timeOut();
}

}  // namespace brivomar::eightmode
