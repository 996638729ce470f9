#include "games/tickwords/menu_screen.h"

namespace brivomar::tickwords {
namespace {

constexpr Rect kBanner = row(160, 270);
constexpr Rect kStart = row(450, 92);
constexpr Rect kLearnRow = row(558, 66);
constexpr Rect kRecordsRow = row(636, 66);
constexpr Rect kLastRow = row(714, 66);

}  // namespace

MenuScreen::MenuScreen(TickWordsGame& game) : GameMenu(game), extra(add<ExtraPanel>(game)) {
    addTotalRow(kTotalTop);
    addBanner(kBanner, "Which of four words are spelled right?");
    add<Button>("btnStart", kStart, style::primary(game.accent), "START", icons::kPlay)
        .onPress([&game] { game.startGame(); });
    add<Button>("btnPractice", column(kLearnRow, 0, 2), style::kPlain, "PRACTICE", icons::kBook)
        .onPress([&game] { game.practice(); });
    add<Button>("btnHow", column(kLearnRow, 1, 2), style::kPlain, "HOW TO PLAY", icons::kHelp)
        .onPress([this] { extra.showHelp(); });
    add<Button>("btnRes", column(kRecordsRow, 0, 2), style::kPlain, "SCORES", icons::kTrophy)
        .onPress([&game] { game.showRes(kScoredMode); });
    add<Button>("btnProgress", column(kRecordsRow, 1, 2), style::kPlain, "PROGRESS", icons::kGraph)
        .onPress([this] { extra.showP(); });
    add<Button>("btnSpell", kLastRow, style::kPlain, "MORE SPELLING APPS", icons::kStar)
        .onPress([this] { extra.showSpell(); });
}

}  // namespace brivomar::tickwords
