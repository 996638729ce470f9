/*
 * Offers the three modes and the ways to the records. A mode button leads to the rules by way of
 * `goHow`, not straight into a game. The lower buttons open the scores, the progress and the
 * totals over all modes.
 */
#include "games/lettermemory/menu_screen.h"

#include "shell/privacy_page.h"
#include "ui/mode_button.h"

namespace brivomar::lettermemory {
namespace {

constexpr Rect kFirstMode = row(342, 88);
constexpr double kModePitch = 98;
constexpr Rect kRecordsRow = row(642, 60);
constexpr Rect kLastRow = row(712, 60);

}  // namespace

MenuScreen::MenuScreen(LetterMemoryGame& game)
    : GameMenu(game), mcProgress(add<ProgressMc>(game, kHistory)) {
    // Saved before the totals can be opened, so that `boardClosed` has a mode to go back to.
    game.og = game.gameMode;
    addMute("btnMute");
    addTotalRow(kTotalTop);
    addBanner(row(160, 166), "Look at a word, hide it, and recall it.");

    const auto addMode = [this, &game](const char* name, int mode, const char* detail) {
        // The buttons start at 342, 440 and 538. The last ends at 626, 16 above the row of
        // records.
        add<ModeButton>(name, kFirstMode.moved(0, (mode - 1) * kModePitch), game.accent,
                        std::to_string(mode), game.modeName(mode), detail)
            .onPress([&game, mode] { game.goHow(mode); });
    };
    addMode("btnStart", kRoundsMode, "From short words to long ones");
    addMode("btnStart2", kBudgetMode, "As many words as you can");
    addMode("btnStart3", kPracticeMode, "No clock, no score, no lives");

    addButton("btnRes", column(kRecordsRow, 0, 2), legends::kScores).onPress([&game] {
        // No mode is chosen on this screen, so the scores open with the mode of eight words.
        game.showRes(kRoundsMode);
    });
    addButton("btnProgress", column(kRecordsRow, 1, 2), legends::kProgress).onPress([this, &game] {
        game.showProgress(mcProgress);
    });
    const auto [totals, privacy] = split(kLastRow, legends::kOverallScoresWidth);
    addButton("s100", totals, legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });
    addPrivacy(*this, game, privacy, style::kPlain, /*buttonFollows=*/true);
}

}  // namespace brivomar::lettermemory
