#pragma once

#include "games/timebar/time_bar_game.h"
#include "ui/panel.h"

namespace brivomar::timebar {

/// How a level or a practice run ended, as its panel tells it.
struct LevelOutcome {
    std::string title;
    /// The one number on the panel, under its caption.
    std::string caption;
    Number figure = 0;
    /// The caption of `btnNext`.
    std::string next;
    Icon nextIcon = icons::kAgain;
};

/// The panel at the end of a level. `btnReview` opens the list `mcWords` over it.
class LevelPanel : public Sheet {
public:
    LevelPanel(Node& parent, std::string name, const TimeBarGame& game, const LevelOutcome& outcome,
               Texts words, Action goNext);

    /// Adds `btnOver`, and the line `cc` that explains it.
    void offerExit(Action exit);
    /// Adds the notice `mcSaved`.
    void announceSaved();
    /// Adds a line of text in the place of that notice.
    void addRemark(std::string text);

private:
    void showWords();

    Node& clip;
    const Palette palette;
    const Texts words;
    Button& btnReview;
};

}  // namespace brivomar::timebar
