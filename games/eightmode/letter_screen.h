#pragma once

#include "games/eightmode/letter_pad.h"
#include "games/eightmode/quiz_screen.h"
#include "ui/mark.h"

namespace brivomar::eightmode {

/// One game of Name the Letter: each word is shown until READY, and then one letter of it is asked.
class LetterScreen : public QuizScreen {
public:
    explicit LetterScreen(EightModeGame& game);

private:
    enum class Title { Remember = 3, Ask };

    void addTitle();
    void addStartLives();
    void setWord();
    void startGuessing();
    void writeChar(char letter);
    void showHint();
    void timeOut() override;

    /// False while a typed letter still shows.
    bool takesLetter() const { return pad.live() && tf_word.text().empty(); }
    /// Takes points and a life. Answers false when that has ended the game.
    bool decreaseLife();

    /// The game's words in play order.
    Texts a;
    char asked = 0;

    Card& card;
    Node& mcTitle;
    Label& tf_letter;
    Label& tf_word;
    Label& advice;
    Button& mcReady;
    Button& btnHint;
    LetterPad& pad;
    Mark& mcTick = add<Mark>("mcTick", hud::kMark);
    Tween slide = tween();
};

}  // namespace brivomar::eightmode
