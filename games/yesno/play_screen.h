#pragma once

#include "games/yesno/yes_no_game.h"
#include "shell/guess_mc.h"
#include "ui/life_row.h"
#include "ui/mark.h"
#include "words/deck.h"

namespace brivomar::yesno {

/// One game: word after word is judged, until the clock or the lives run out.
class PlayScreen : public GameScreen {
public:
    explicit PlayScreen(YesNoGame& game);

private:
    static constexpr int kLives = 6;
    static constexpr int kGameSeconds = 75;
    static constexpr int kWordPoints = 500;
    static constexpr std::size_t kSpareRows = 2;

    void startGame();
    void showOptions();
    void checkCorrect(Answer given);
    void checkWord(Button& option);
    void countdown();
    void countLimit();

    void winWord();
    /// Notes the miss and takes a life. Answers false when that has ended the game.
    bool survivesMiss();
    void setScore(Number score);

    YesNoGame& game;
    Deck a{game.bank, game.random(), kSpareRows};
    /// The right spelling of the word in play.
    std::string answer;
    /// What a right answer is worth now.
    int count = kWordPoints;
    int lives = kLives;
    int limit = kGameSeconds;

    Node& figures = add<Node>("");
    Stat& tf_word = figures.add<Stat>("tf_word", hud::kLeft, "SECONDS", std::to_string(limit));
    Stat& tf_count = figures.add<Stat>("tf_count", hud::kMiddle, "POINTS", std::to_string(count));
    Stat& tf_score = figures.add<Stat>("tf_score", hud::kRight, "SCORE", "0");
    LifeRow& lifeRow = figures.add<LifeRow>("", hud::kLives, kLives);
    Mark& mcTick = add<Mark>("mcTick", hud::kMark);
    GuessMc& mcGuess = add<GuessMc>(
        game.accent, [this] { startGame(); }, [this](Answer given) { checkCorrect(given); });
    SpellingPick& pick = add<SpellingPick>([this](Button& option) { checkWord(option); });

    Timer tm = timer(100ms, [this] { countdown(); });
    Timer tmLimit = timer(1s, [this] { countLimit(); });
};

}  // namespace brivomar::yesno
