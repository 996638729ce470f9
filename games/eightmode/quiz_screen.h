#pragma once

#include "games/eightmode/eight_mode_game.h"
#include "ui/life_row.h"

namespace brivomar::eightmode {

/// What a quiz screen calls its parts, and what it starts with.
struct QuizVariant {
    std::string_view label;
    /// The panel of the question number and the lives.
    std::string_view panelName;
    std::string_view numberName;
    std::string_view numberCaption;
    std::string_view counterName;
    int counterStart = 0;
    int baseLives = 0;
};

/// What the pick screen and the letter screen share: fifteen questions, each against a counter
/// that gives its points, for as long as the lives last.
class QuizScreen : public GameScreen {
public:
    QuizScreen(EightModeGame& game, const QuizVariant& variant, Millis counterStep);

protected:
    /// Shows "GET READY" on a card of this size, and then calls `start`.
    void playIntro(Rect box, Action start);
    /// Moves on to the next question and starts its counter. After the last it ends the game and
    /// answers false.
    bool nextQuestion();
    /// Stops the counter and pays what is left of it.
    void winQuestion();
    /// The score never falls below 0.
    void addPoints(Number points);
    /// Takes a life, except in practice. Answers false when that has ended the game.
    bool survivesMiss();
    /// The counter has reached 0.
    virtual void timeOut() = 0;

    EightModeGame& game;
    Number lives;
    /// The number of the question in play, from 1.
    int current = 0;

    Node& panel;
    Stat& counter;
    LifeRow& lifeRow;

private:
    void countdown();

    int counterStart;
    int count = counterStart;
    Stat& number;
    Stat& tf_score = add<Stat>("tf_score", hud::kRight, "SCORE", "0");
    Timer tm;
};

}  // namespace brivomar::eightmode
