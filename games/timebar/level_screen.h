#pragma once

#include "games/timebar/level_panel.h"
#include "games/timebar/play_clip.h"
#include "shell/word_card.h"
#include "ui/bar.h"
#include "ui/life_row.h"
#include "ui/mark.h"

namespace brivomar::timebar {

/// One level, or one practice run, from its run-up to its panel.
class LevelScreen : public PlayClip {
public:
    LevelScreen(TimeBarGame& game, LevelStart start);

private:
    static constexpr int kLives = 3;

    void dress();
    void startP();
    /// Moves on to the next word, or ends the level after its last.
    void resetScaler();
    void setWord();
    void showCount();
    void tapMe(Answer given);
    /// A wrong answer, or an empty bar.
    void decreaseLife();
    void addPoints(Number points);

    void levelComplete();
    void showEnd();
    /// Stops the play and shows a panel whose `btnNext` leads to `next`.
    LevelPanel& showPanel(std::string name, const LevelOutcome& outcome, LevelStart next);
    std::string levelName() const;

    const Number level;
    /// The score with which the level began.
    const Number currentScore;
    /// The time that a word's bar takes to run out.
    const Millis speed;
    const int wordCount;
    Number score = currentScore;
    int lives;
    /// The number of words started.
    int counter = 0;
    /// Whether a word waits for its answer, and whether it is spelled right.
    bool started = false;
    bool correct = true;
    /// The right spellings of the words shown.
    Texts words;

    Button& btnOver = addExit("btnOver");
    Stat& tf_count = add<Stat>("tf_count", hud::kLeft, "WORD");
    Stat& tf_score = add<Stat>("tf_score", hud::kRight, "SCORE", std::to_string(score));
    LifeRow& mcLives = add<LifeRow>("mcLives", hud::kLives, kLives, game.palette.vacant);
    Mark& mcTick = add<Mark>("mcTick", hud::kMark);
    WordCard& card = add<WordCard>("", row(hud::kWordCard.y, 296), "IS THIS SPELLED RIGHT?");
    Bar& scaler =
        add<Bar>("scaler", row(546, 32), game.palette.highlight(game.accent), game.palette.vacant);
    /// Fills the bar in the run-up, and empties it during each word.
    Tween barRun = tween();
};

}  // namespace brivomar::timebar
