#pragma once

#include "shell/guess_mc.h"
#include "ui/life_row.h"
#include "ui/mark.h"
#include "words/deck.h"

namespace brivomar {

/// How one yes-or-no game differs from the others.
struct GuessVariant {
    std::string_view label;
    std::string_view exitName;
    std::string_view markName;
    int lives = 0;
    int seconds = 0;
    /// What a word is worth when it appears. It loses a point every tenth of a second.
    int wordPoints = 0;
    Number wrongYesPenalty = 50;
    Number wrongNoPenalty = 50;
    /// Whether a right NO is followed by picking the right spelling, and whether that NO is paid
    /// as well as the pick.
    bool picks = true;
    bool paysBeforePick = false;
    bool marksWrongNo = true;
    double rightVolume = 1;
    /// Whether the clock's last seconds can be heard.
    bool ticksAtEnd = false;
    /// See `Deck`.
    std::size_t spareRows = 0;
};

/// One game in which word after word is judged YES or NO, until the clock or the lives run out.
class GuessRound : public GameScreen {
public:
    /// Counts the game in `score`, from 0. Practice has no clock, counter or lives.
    GuessRound(GameShell& shell, const GuessVariant& variant, const WordBank& bank, Number& score,
               bool practice);

protected:
    virtual void endGame() = 0;
    /// Each is given the word's right spelling.
    virtual void wordShown(const std::string& /*word*/) {}
    virtual void wordMissed(const std::string& /*word*/) {}
    virtual void markWrongPick(const Button& /*option*/) { mark.play(Verdict::Wrong); }

private:
    void startGame();
    void showOptions();
    void checkCorrect(Answer given);
    void checkWord(Button& option);
    void countdown();
    void countLimit();

    void misjudge(Answer given);
    void openPick();
    void winWord();
    void praise();
    /// Notes the miss and takes a life. Answers false when that has ended the game.
    bool survivesMiss();
    void setScore(Number points);

    GuessVariant variant;
    Deck a;
    Number& score;
    bool practice;
    /// The right spelling of the word in play.
    std::string answer;
    /// What a right answer is worth now.
    int count = variant.wordPoints;
    int lives = variant.lives;
    int limit = variant.seconds;

    Node& figures = add<Node>("");
    Stat& tf_word = figures.add<Stat>("tf_word", hud::kLeft, "SECONDS", std::to_string(limit));
    Stat& tf_count = figures.add<Stat>("tf_count", hud::kMiddle, "POINTS", std::to_string(count));
    Stat& tf_score = figures.add<Stat>("tf_score", hud::kRight, "SCORE");
    LifeRow& lifeRow = figures.add<LifeRow>("", hud::kLives, lives);
    Mark& mark = add<Mark>(std::string(variant.markName), hud::kMark);
    GuessMc& mcGuess = add<GuessMc>(
        shell.accent, [this] { startGame(); }, [this](Answer given) { checkCorrect(given); });
    SpellingPick& pick = add<SpellingPick>([this](Button& option) { checkWord(option); });

    Timer tm = timer(100ms, [this] { countdown(); });
    Timer tmLimit = timer(1s, [this] { countLimit(); });
};

}  // namespace brivomar
