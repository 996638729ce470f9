#pragma once

#include "games/eightmode/option_mark.h"
#include "games/eightmode/quiz_screen.h"

namespace brivomar::eightmode {

/// One game of the four modes in which one of two or four words is to be tapped.
class PickScreen : public QuizScreen {
public:
    explicit PickScreen(EightModeGame& game);

private:
    void addTitle();
    void addOptions();
    void showOptions();
    void checkWord(Button& option);
    void timeOut() override;

    std::vector<Button*> options;
    /// The option that answers the question.
    const Button* answer = nullptr;
    OptionMark& mcTick = add<OptionMark>();
};

}  // namespace brivomar::eightmode
