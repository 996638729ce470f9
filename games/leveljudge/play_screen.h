#pragma once

#include "games/leveljudge/flying_hearts.h"
#include "games/leveljudge/level_bar.h"
#include "games/leveljudge/level_info_panel.h"
#include "shell/game_screen.h"
#include "shell/word_card.h"
#include "ui/mark.h"

namespace brivomar::leveljudge {

/// One level, from its get-ready bar to its bonus.
class PlayScreen : public GameScreen {
public:
    explicit PlayScreen(LevelJudgeGame& game);

private:
    /// The states of `bc`, which holds the question over the word.
    enum class Question { Away = 1, Asked };

    static constexpr Rect kBar = row(226, 22);
    static constexpr Rect kCard = row(266, 310);

    void initGame();
    void setWord();
    void judge(Answer given);
    void scoreRight();
    void scoreWrong();
    void addScore(int points);

    void levelComplete();
    void heartsEffect();

    LevelJudgeGame& game;
    /// The right spelling of the word in play.
    std::string corrForm;
    /// The right judgements still needed.
    int limit = goalOf(game.level);
    int lives = FlyingHearts::kCount;

    // The score stands in the middle, where the counted hearts fly.
    Stat& tf_level = add<Stat>("tf_level", hud::kLeft, "LEVEL", std::to_string(game.level));
    Stat& tf_score = add<Stat>("tf_score", hud::kMiddle, "SCORE", std::to_string(game.score));
    Stat& tf_limit = add<Stat>("tf_limit", hud::kRight, "TO GO", std::to_string(limit));
    FlyingHearts& hearts = add<FlyingHearts>(hud::kLives);
    Mark& mcTick = add<Mark>("mcTick", hud::kMark);
    LevelBar& levelBar = add<LevelBar>(kBar, game.accent);
    WordCard& mcWord = add<WordCard>("mcWord", kCard, "");
    Node& bc = add<Node>("bc", kCard);
    Node& answers = add<Node>("");
    LevelInfoPanel& mcInfo = add<LevelInfoPanel>(game, kCard, [this] { initGame(); });
};

}  // namespace brivomar::leveljudge
