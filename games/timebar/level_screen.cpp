/*
 * Runs one level or practice run. In a level the bar fills during a run-up, then empties once for
 * each word; a tap or an empty bar settles the word, and resetScaler deals the next or ends the
 * level. Practice skips the run-up, the timer and the lives. Every ending goes through showPanel,
 * which halts play and offers a new LevelScreen with its level and starting score.
 */
#include "games/timebar/level_screen.h"

#include <algorithm>

#include "games/timebar/level_banner.h"

namespace brivomar::timebar {
namespace {

constexpr int kLevelWords = 8;
constexpr int kPracticeWords = 15;
constexpr Millis kRunUp = 1500ms;
constexpr Millis kMarkLength = frames(15);

constexpr Millis kBaseTime = 7s;
constexpr Millis kTimeLostPerLevel = 100ms;
/// From this level on the bar gets no faster, and there is a single life.
constexpr Number kTopLevel = 54;

constexpr Number kFullBarPoints = 100;
constexpr Number kPenalty = 10;
constexpr Number kLevelBonus = 150;
constexpr Number kBonusPerLife = 50;
constexpr double kRightVolume = 3;

}  // namespace

// The time per word shrinks by 100 ms a level: 6.9 s at level 1, 6 s at level 10, and 1.6 s from
// level 54 on, where there is also just one life. The level is declared before speed and lives,
// which are worked out from it.
LevelScreen::LevelScreen(TimeBarGame& game, LevelStart start)
    : PlayClip(game),
      level(start.level),
      currentScore(start.score),
      speed(kBaseTime - kTimeLostPerLevel * std::min(level, kTopLevel)),
      wordCount(game.relax ? kPracticeWords : kLevelWords),
      lives(level < kTopLevel ? kLives : 1) {
    dress();
    btnOver.onPress([this] { this->game.exit(score); });
    addAnswerButton(*this, "btn1", Answer::Yes, card).onPress([this] { tapMe(Answer::Yes); });
    addAnswerButton(*this, "btn0", Answer::No, card).onPress([this] { tapMe(Answer::No); });
    if (game.relax) {
        startP();
        return;
    }
    mcLives.setLives(lives);
    showCount();
    card.word.setText("GET READY");
    card.question.hide();
    // The end of the run-up deals the first word. Until then started is false and taps do nothing.
    barRun.start(
        kRunUp, [this](double progress) { scaler.setFill(progress); }, [this] { resetScaler(); });
}

void LevelScreen::dress() {
    heading.hide();
    add<LevelBanner>(heading.boxOnStage(), game.relax ? "PRACTICE" : levelName());
    tf_count.setPalette(game.palette);
    tf_score.setPalette(game.palette);
    card.setColor(game.palette.card);
    card.word.setColor(game.palette.ink);
    card.question.setColor(game.palette.caption);
    card.question.setName("tff");
}

void LevelScreen::startP() {
    scaler.setFill(1);
    mcLives.hide();
    tf_score.hide();
    // With the score hidden, the word count takes the middle of the header.
    tf_count.moveTo(hud::kMiddle.origin());
    resetScaler();
}

void LevelScreen::resetScaler() {
    // The test comes before the count is raised, so the eighth word is still played and the next
    // call ends the level.
    if (counter == wordCount) {
        game.relax ? showEnd() : levelComplete();
        return;
    }
    started = true;
    ++counter;
    setWord();
    if (game.relax) return;
    barRun.start(
        speed, [this](double progress) { scaler.setFill(1 - progress); },
        [this] { decreaseLife(); });
}

void LevelScreen::setWord() {
    const WordRow& drawn = game.random().pick(game.a);
    correct = game.random().coin();
    // The right spelling is recorded as the word is dealt, so the review list also holds words
    // that were missed or left unanswered.
    words.push_back(drawn.right);
    // A row needs at least one wrong form, because front must not be called on an empty list. Only
    // the first one is used.
    card.word.setText(correct ? drawn.right : drawn.wrong.front());
    card.question.show();
    showCount();
}

void LevelScreen::showCount() {
    tf_count.setText(std::to_string(counter) + "/" + std::to_string(wordCount));
}

void LevelScreen::tapMe(Answer given) {
    if (!started) return;
    if (correct != (given == Answer::Yes)) {
        decreaseLife();
        return;
    }
    mcTick.play(Verdict::Right, kMarkLength);
    game.playSound(sounds::ComboSound, kRightVolume);
    // The points follow the time left: at level 1, 3.45 s of 6.9 s earns 50. They must be taken
    // before resetScaler starts the bar anew.
    addPoints(kFullBarPoints * barRun.remaining() / speed);
    resetScaler();
}

void LevelScreen::decreaseLife() {
    mcTick.play(Verdict::Wrong, kMarkLength);
    game.playSound(sounds::wrong);
    // Practice costs nothing, and the same word stays until it is answered rightly.
    if (game.relax) return;
    addPoints(-kPenalty);
    mcLives.setLives(--lives);
    // A missed word is not repeated: while lives remain play moves on, and the miss counts towards
    // the eight.
    lives == 0 ? showEnd() : resetScaler();
}

void LevelScreen::addPoints(Number points) {
    // The score stops at zero, so losing 10 from 5 leaves 0.
    score = std::max<Number>(score + points, 0);
    tf_score.setNumber(score);
}

void LevelScreen::levelComplete() {
    game.playSound(sounds::Ding);
    // Three lives left give 150 + 150 = 300, a single one 200.
    const Number bonus = kLevelBonus + kBonusPerLife * lives;
    addPoints(bonus);
    // Taken after the bonus is added, so both the saved game and the next level start with it.
    const LevelStart next{level + 1, score};
    game.saveLast(next);
    const std::string caption = "SCORE, WITH A BONUS OF " + std::to_string(bonus);
    showPanel("mcLevel", {levelName() + " COMPLETE", caption, score, "NEXT LEVEL", icons::kPlay},
              next)
        .announceSaved();
}

void LevelScreen::showEnd() {
    game.playSound(sounds::endSound);
    // A retry goes back to the score the level began with, so points won in the failed attempt are
    // not carried over.
    const LevelStart again{level, currentScore};
    if (game.relax) {
        showPanel("mcFail", {"PRACTICE OVER", "WORDS", wordCount, "PLAY AGAIN"}, again)
            .addRemark("Well done! The arrow leads to the menu.");
    } else {
        showPanel("mcFail", {levelName() + " FAILED", "SCORE", score, "TRY AGAIN"}, again)
            .addRemark("Try again from " + std::to_string(currentScore) + " points.");
    }
}

LevelPanel& LevelScreen::showPanel(std::string name, const LevelOutcome& outcome, LevelStart next) {
    started = false;
    // After a last wrong tap the bar is still running. Left alone, it would run out under the
    // panel and call decreaseLife again.
    barRun.stop();
    auto& panel = add<LevelPanel>(std::move(name), game, outcome, words,
                                  [this, next] { gotoScreen<LevelScreen>(game, next); });
    // FINISH hands over the score as it stands at the press; practice has none to submit.
    if (!game.relax) panel.offerExit([this] { game.exit(score); });
    // The arrow keeps working; after practice it is the only way out.
    btnOver.bringToFront();
    return panel;
}

std::string LevelScreen::levelName() const {
    return "LEVEL " + std::to_string(level);
}

}  // namespace brivomar::timebar
