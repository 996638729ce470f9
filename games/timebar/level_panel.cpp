/*
 * Builds the panel that closes a level or a practice run. The caller passes the outcome, the words
 * and the action for the next step, then adds an exit, a saved notice or a remark as the case
 * requires. The word list opens on the parent clip, not inside the panel, and uses the same box,
 * so it covers the panel.
 */
#include "games/timebar/level_panel.h"

#include "shell/legends.h"
#include "ui/notes.h"
#include "ui/word_list.h"

namespace brivomar::timebar {
namespace {

// The panel ends above the answer buttons, so that one tap too many presses nothing on it.
constexpr Rect kSheet{16, 94, 448, 490};
constexpr Rect kFigure{40, 182, 400, 96};
// The saved badge and the remark share this place, so a panel should get only one of them.
constexpr Rect kNotice{40, 294, 400, 42};
constexpr Rect kNext{40, 362, 400, 84};
constexpr Rect kButtonRow{40, 458, 400, 66};
constexpr Rect kExitNote{40, 534, 400, 28};

}  // namespace

// The palette and the words are kept as the panel's own members, because showWords needs them long
// after the constructor has returned. The palette is declared before btnReview, whose style is
// taken from it.
LevelPanel::LevelPanel(Node& parent, std::string name, const TimeBarGame& game,
                       const LevelOutcome& outcome, Texts words, Action goNext)
    : Sheet(parent, std::move(name),
            {.box = kSheet,
             .title = outcome.title,
             .dark = game.palette.dark,
             .veil = game.palette.veil}),
      clip(parent),
      palette(game.palette),
      words(std::move(words)),
      btnReview(add<Button>("btnReview", kButtonRow, palette.plain, legends::kReview)) {
    title.setName("tf_level");
    title.setStyle(title.style().sized(32));
    auto& figure = add<Stat>("", kFigure, outcome.caption, std::to_string(outcome.figure));
    figure.setPalette(palette);
    figure.value.setStyle({60, palette.highlight(game.accent)});
    add<Button>("btnNext", kNext, palette.primary(game.accent), outcome.next, outcome.nextIcon)
        .onPress(std::move(goNext));
    btnReview.onPress([this] { showWords(); });
}

void LevelPanel::offerExit(Action exit) {
    // The review button starts out with the whole row and gives up the right half here. A panel
    // without an exit keeps it at full width.
    btnReview.place(column(kButtonRow, 0, 2));
    add<Button>("btnOver", column(kButtonRow, 1, 2), palette.plain, "FINISH", icons::kTrophy)
        .onPress(std::move(exit));
    add<Label>("cc", kExitNote, style::kCaption.colored(palette.caption),
               "Finish to submit your score.");
}

void LevelPanel::announceSaved() {
    // The inset takes 80 from each side, leaving a badge 240 wide.
    add<Badge>("mcSaved", kNotice.inset(80, 0), "GAME SAVED");
}

void LevelPanel::addRemark(std::string text) {
    add<Label>("", kNotice, TextStyle{19, palette.ink}, std::move(text));
}

// A new sheet is built at each opening and removed on closing, so nothing has to be reset between
// two looks at the list.
void LevelPanel::showWords() {
    auto& mcWords = clip.add<Sheet>("mcWords", SheetLook{.box = kSheet,
                                                         .title = "WORDS PLAYED",
                                                         .closeName = "btnOver",
                                                         .dark = palette.dark,
                                                         .veil = palette.veil});
    mcWords.add<WordList>("tf_words", mcWords.content(), palette.ink).setWords(words);
    mcWords.btnClose.onRelease([&mcWords] { mcWords.remove(); });
}

}  // namespace brivomar::timebar
