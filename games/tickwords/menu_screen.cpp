/*
 * Lays out the menu and connects its buttons: play, practice and scores go to the game, while the
 * rules, progress and app links are pages of one panel.
 */
#include "games/tickwords/menu_screen.h"

namespace brivomar::tickwords {
namespace {

constexpr Rect kBanner = row(160, 270);
constexpr Rect kStart = row(450, 92);
constexpr Rect kLearnRow = row(558, 66);
constexpr Rect kRecordsRow = row(636, 66);
constexpr Rect kLastRow = row(714, 66);

}  // namespace

// The panel is created in the initialiser list, so extra is bound before any handler can use it
// through this.
MenuScreen::MenuScreen(TickWordsGame& game) : GameMenu(game), extra(add<ExtraPanel>(game)) {
    addTotalRow(kTotalTop);
    addBanner(kBanner, "Which of four words are spelled right?");
    addPrimary("btnStart", kStart, legends::kStart).onPress([&game] { game.startGame(); });
    addButton("btnPractice", column(kLearnRow, 0, 2), legends::kPractice).onPress([&game] {
        game.practice();
    });
    addButton("btnHow", column(kLearnRow, 1, 2), legends::kHowToPlay).onPress([this] {
        extra.showHelp();
    });
    addButton("btnRes", column(kRecordsRow, 0, 2), legends::kScores).onPress([&game] {
        // The mode is named outright because practice leaves gameMode untouched.
        game.showRes(kScoredMode);
    });
    addButton("btnProgress", column(kRecordsRow, 1, 2), legends::kProgress).onPress([this] {
        extra.showP();
    });
    addButton("btnSpell", kLastRow, kMoreApps).onPress([this] { extra.showSpell(); });
}

}  // namespace brivomar::tickwords
