/*
 * Declares the round's screen, whose members build most of it through their own initialisers, in
 * the order in which they are declared. The word, the mode and the clock's start are read first,
 * because nodes and the timer after them use these values. The constructor body then finishes and
 * wires up what stands there. What must outlast the round is reached through course, a reference
 * into game.
 */
#pragma once

#include "games/lettermemory/letter_memory_game.h"
#include "games/lettermemory/question_blocker.h"
#include "games/lettermemory/question_panel.h"
#include "shell/game_screen.h"
#include "ui/life_row.h"

namespace brivomar::lettermemory {

/// One round: a word is shown, hidden, asked about three times and shown again.
class PlayScreen : public GameScreen {
public:
    // Public because PauseScreen puts its own card in the same place.
    static constexpr Rect kCard = row(220, 120);

    explicit PlayScreen(LetterMemoryGame& game);

private:
    using Kind = QuestionPanel::Kind;

    /// The states of `hidden` and of `btnNext`.
    enum class WordLook { Shown = 1, Hidden, ShownAgain };
    enum class NextLook { NextRound = 1, LastRound };

    void addWordCaptions();
    void setUpPractice();
    void countdown();
    void showClock();
    void showO();

    void setO1();
    void setO2();
    void setO3();
    void answerO1(Verdict verdict);
    void answerO2(Verdict verdict);
    void answerO3(Verdict verdict);
    /// Books an answer, which may end the game.
    void settle(QuestionPanel& panel, Verdict verdict);
    void setLives();
    void goNext();

    LetterMemoryGame& game;
    Course& course = game.course;
    // Taken once and kept, so the three questions and the reveal all speak of the same word.
    const std::string word = course.word();
    const bool onBudget = game.gameMode == kBudgetMode;
    /// The seconds on the clock, which are also the points of a right answer.
    int limit = course.clockStart(game.gameMode);

    QuestionPanel& o1 = add<QuestionPanel>(1, Kind::OneOfThree, game.accent, "HOW MANY LETTERS?",
                                           [this](Verdict verdict) { answerO1(verdict); });
    QuestionPanel& o2 = add<QuestionPanel>(2, Kind::OneOfThree, game.accent, "",
                                           [this](Verdict verdict) { answerO2(verdict); });
    QuestionPanel& o3 = add<QuestionPanel>(3, Kind::YesOrNo, game.accent, "IS THIS SPELLED RIGHT?",
                                           [this](Verdict verdict) { answerO3(verdict); });
    // Added after the panels, so it comes later among the screen's children than the questions it
    // has to cover.
    QuestionBlocker& blocker =
        add<QuestionBlocker>(game.accent, !game.practice(), [this] { showO(); });

    Stat& tf_round = add<Stat>("tf_round", hud::kLeft, "ROUND", course.roundText());
    Stat& tf_limit = add<Stat>("tf_limit", hud::kMiddle, "POINTS");
    Stat& tf_score = add<Stat>("tf_score", hud::kRight, "SCORE", std::to_string(course.score));
    LifeRow& mcLives = add<LifeRow>("mcLives", hud::kLives, kLives);
    Card& card = add<Card>("", kCard);
    Node& hidden = card.add<Node>("hidden", card.area());
    Label& tf_word = card.add<Label>("tf_word", Rect{18, 36, 404, 72}, style::kWord, word);
    Button& btnNext = add<Button>("btnNext", row(718, 68), style::primary(game.accent),
                                  course.lastRound() ? "FINISH" : "NEXT WORD",
                                  course.lastRound() ? icons::kTick : icons::kPlay);

    // Declared last, so it is destroyed first, while the limit that its tick changes still exists.
    Timer tm = timer(1s, [this] { countdown(); });
};

}  // namespace brivomar::lettermemory
