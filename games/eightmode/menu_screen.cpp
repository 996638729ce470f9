/*
 * Fills the menu with a row for each mode, a ninth for the practice mix, and a last one for the
 * overall scores and the privacy page. A mode's row is cut into parts that choose the mode, open
 * its board through game.showRes and open its history in mcProgress. One number ties these
 * together: it is the mode's value, the row's place and the ending of the buttons' names.
 */
#include "games/eightmode/menu_screen.h"

#include "runtime/text.h"
#include "shell/privacy_page.h"
#include "ui/mode_button.h"

namespace brivomar::eightmode {
namespace {

using namespace modeTable;

constexpr int kPracticeLine = kModes + 1;
constexpr double kHeadingsTop = 150;
constexpr Rect kLastRow = row(734, 54);

// Rows stand 62 apart and are 57 tall: row 1 starts at 172, and row 9 runs from 668 to 725, just
// above the last row at 734.
constexpr Rect line(int number) {
    return row(172 + (number - 1) * 62, 57);
}

}  // namespace

MenuScreen::MenuScreen(EightModeGame& game) : GameMenu(game), game(game) {
    addTotalRow(kTotalTop);
    addTableHeadings(*this, kHeadingsTop, "CHOOSE A MODE");
    for (int number = 1; number <= kModes; ++number) addMode(number);
    add<ModeButton>(numbered("btnType", kPracticeLine), line(kPracticeLine), kSlate, "?",
                    "PRACTICE MIX", "A surprise mode, with no clock or lives")
        .onPress([&game] { game.choosePracticeMix(); });

    const auto [totals, privacy] = split(kLastRow, legends::kOverallScoresWidth);
    addButton(numbered("s", kTotalsMode), totals, legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });
    addPrivacy(*this, game, privacy, style::kPlain, true);
}

void MenuScreen::addMode(int number) {
    const auto mode = static_cast<Mode>(number);
    // The best score is read here once, so a row keeps the text it had when the menu was built.
    auto& btnType = add<ModeButton>(numbered("btnType", number), modePart(line(number)),
                                    game.accent, std::to_string(number), nameOf(mode),
                                    "YOUR BEST: " + std::to_string(game.bestOf(number)));
    btnType.detail.setName("tf_b");
    btnType.onPress([this, mode] { game.chooseType(mode); });

    auto& btnBoard = add<Button>(numbered("s", number), boardPart(line(number)), style::kPlain, "",
                                 legends::kScores.icon);
    btnBoard.onPress([this, number] { game.showRes(number); });
    if (mode == Mode::TwoWords) {
        // Its graph is offered after a game only, so the board's button takes both columns.
        const Rect box = btnBoard.box();
        btnBoard.place({box.x, box.y, line(number).right() - box.x, box.height});
        btnBoard.setCaption(std::string(legends::kScores.text));
        return;
    }
    add<Button>(numbered("p", number), historyPart(line(number)), style::kPlain, "",
                legends::kProgress.icon)
        .onPress([this, number] { mcProgress.initProgress(number); });
}

}  // namespace brivomar::eightmode
