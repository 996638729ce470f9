#pragma once

#include "games/blankletters/letter_pad.h"
#include "games/blankletters/levels.h"
#include "games/blankletters/marker.h"
#include "shell/game_screen.h"
#include "ui/life_row.h"
#include "ui/mark.h"

namespace brivomar::blankletters {

/// One word: shown whole, then blanked, and filled in letter by letter against its own clock.
class PlayScreen : public GameScreen {
public:
    static constexpr Rect kCard = row(232, 200);
    static constexpr Rect kTap = row(504, 264);
    static constexpr int kWordSeconds = 90;

    explicit PlayScreen(BlankLettersGame& game);

private:
    /// The states of `info` and of `btnTap`.
    enum class Info { Whole = 1, Asking };
    enum class TapLook { Scored = 1, Practice };

    static constexpr TextStyle kWordStyle{.size = style::kWord.size, .color = kInk, .cell = 0.88};

    /// Notes the word as played, and places its blanks.
    void chooseWords();
    void showLetters();
    void writeGappedWord();
    void typeChar(char letter);
    void setNextHigh();
    /// Answers false when that has ended the game.
    bool decreaseLife();
    void countdown();

    void setGapAt(char character, std::size_t position);
    void addPoints(Number points);

    BlankLettersGame& game;
    Round& round = game.round;
    const Level& level = levelOf(game.gameMode);
    const std::string origWord = round.a_words.at(round.currentWord);
    /// The positions of the blanks, in the order in which they are asked.
    std::vector<std::size_t> gaps;
    std::size_t currentGap = 0;
    bool allowPlay = true;
    int limit = kWordSeconds;

    Node& figures = add<Node>("");
    Node& mcs = figures.add<Node>("mcs");
    Stat& tf_current = mcs.add<Stat>("tf_current", hud::kMiddle, "SECONDS", std::to_string(limit));
    Stat& tf_score = mcs.add<Stat>("tf_score", hud::kRight, "SCORE", std::to_string(round.score));
    LifeRow& lifeRow = figures.add<LifeRow>("", hud::kLives, kLives);
    Mark& tick = figures.add<Mark>("tick", hud::kMark);

    Card& card = add<Card>("", kCard);
    Marker& high = card.add<Marker>(level.shuffled);
    Label& tf_word = card.add<Label>("tf_word", card.area().inset(12, 56), kWordStyle, origWord);
    Label& info = add<Label>("info", row(448, 34), style::kCaption.sized(19), "REMEMBER THIS WORD");
    Button& btnTap = add<Button>("btnTap", kTap, style::primary(game.accent));
    LetterPad& mcLetters = add<LetterPad>(game.keyboard, [this](char letter) { typeChar(letter); });

    Timer tm = timer(1s, [this] { countdown(); });
};

}  // namespace brivomar::blankletters
