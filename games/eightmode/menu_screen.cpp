#include "games/eightmode/menu_screen.h"

#include "runtime/text.h"
#include "shell/privacy_page.h"
#include "ui/mode_button.h"

namespace brivomar::eightmode {
namespace {

constexpr int kPracticeLine = kModes + 1;
constexpr Rect kHeadings = row(150, 20);
constexpr Rect kLastRow = row(734, 54);

constexpr Rect line(int number) {
    return row(172 + (number - 1) * 62, 57);
}
constexpr Rect modePart(Rect strip) {
    return {strip.x, strip.y, 292, strip.height};
}
constexpr Rect boardPart(Rect strip) {
    return {strip.x + 298, strip.y, 68, strip.height};
}
constexpr Rect historyPart(Rect strip) {
    return boardPart(strip).moved(74, 0);
}

}  // namespace

MenuScreen::MenuScreen(EightModeGame& game) : GameMenu(game), game(game) {
    addTotalRow(kTotalTop);
    const TextStyle headingStyle = style::kCaption.sized(14);
    add<Label>("", modePart(kHeadings).moved(4, 0), headingStyle.aligned(Align::Left),
               "CHOOSE A MODE");
    add<Label>("", boardPart(kHeadings), headingStyle, "SCORES");
    add<Label>("", historyPart(kHeadings).inset(-4, 0), headingStyle, "PROGRESS");
    for (int number = 1; number <= kModes; ++number) addMode(number);
    add<ModeButton>(numbered("btnType", kPracticeLine), line(kPracticeLine), kSlate, "?",
                    "PRACTICE MIX", "A SURPRISE MODE, WITH NO CLOCK OR LIVES")
        .onPress([&game] { game.choosePracticeMix(); });

    add<Button>(numbered("s", kTotalsMode), Rect{kLastRow.x, kLastRow.y, 262, kLastRow.height},
                style::kPlain, "OVERALL SCORES", icons::kTrophy)
        .onPress([&game] { game.showRes(kTotalsMode); });
    addPrivacy(*this, game, Rect{294, kLastRow.y, 166, kLastRow.height}, style::kPlain, true);
}

void MenuScreen::addMode(int number) {
    const auto mode = static_cast<Mode>(number);
    auto& btnType = add<ModeButton>(numbered("btnType", number), modePart(line(number)),
                                    game.accent, std::to_string(number), nameOf(mode),
                                    "YOUR BEST: " + std::to_string(game.bestOf(number)));
    btnType.detail.setName("tf_b");
    btnType.onPress([this, mode] { game.chooseType(mode); });

    add<Button>(numbered("s", number), boardPart(line(number)), style::kPlain, "", icons::kTrophy)
        .onPress([this, number] { game.showRes(number); });
    if (mode == Mode::TwoWords) return;  // Its graph is offered after a game only.
    add<Button>(numbered("p", number), historyPart(line(number)), style::kPlain, "", icons::kGraph)
        .onPress([this, number] { mcProgress.initProgress(number); });
}

}  // namespace brivomar::eightmode
