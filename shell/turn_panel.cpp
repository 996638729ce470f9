/*
 * Leads a multiplayer round through the pages of one panel. showRound() looks at the game's
 * currentPlayer: while it is a valid index into customScores that player is called, and after that
 * the ranking is shown. READY hands control to the game, and the button under the ranking starts a
 * new round through again().
 */
#include "shell/turn_panel.h"

#include <algorithm>

#include "shell/legends.h"

namespace brivomar {
namespace {

// A turn can end between two taps, so both pages keep their buttons above the games' answers.
constexpr Rect kTurnSheet{16, 90, 448, 400};
constexpr Rect kReady{40, 296, 400, 80};
constexpr Rect kResultsSheet{16, 30, 448, 384};
// Five ranks of 36 fill 114 to 294 and the blank last line takes the rest, so kAgain, which starts
// at 314, covers no rank.
constexpr Rect kRanking{52, 114, 376, 216};
constexpr Rect kAgain{40, 314, 400, 76};
constexpr double kScoreWidth = 100;
constexpr double kRankSize = 24;
constexpr double kRankPitch = 36;

/// A strip behind each line of the ranking, gold for the winners.
void addRankStrips(Node& sheet, const std::vector<MultiplayerGame::Turn>& ranking) {
    // The texts end in a line break, and so are centred with one empty line.
    double top = kRanking.centre().y - static_cast<double>(ranking.size() + 1) * kRankPitch / 2;
    // The ranking must come sorted, as its first score decides who wins, and ties for first all
    // turn gold. With three players the strips start at 222 - 4 * 36 / 2 = 150, then 186 and 222.
    for (const MultiplayerGame::Turn& turn : ranking) {
        const bool wins = turn.score == ranking.front().score;
        sheet.add<Patch>("", Rect{kRanking.x, top, kRanking.width, kRankPitch}.inset(-kGap, 1.5),
                         wins ? kWhite.mixed(kGold, 0.35) : kWhite, 11);
        top += kRankPitch;
    }
}

}  // namespace

void TurnPanel::again() {
    // The round starts first because showPlayer() reads currentPlayer and the scores.
    game.startRound();
    showPlayer();
}

void TurnPanel::showRound() {
    game.currentPlayer < game.customScores.size() ? showPlayer() : showResults();
}

void TurnPanel::showPlayer() {
    Sheet& sheet =
        openPage(Page::Second, {.box = kTurnSheet, .title = "YOUR TURN", .closeName = "btnClose"});
    sheet.btnClose.onPress([this] { exit(); });
    sheet.add<Label>("tf_name", Rect{40, 176, 400, 100}, style::kWord.colored(game.accent),
                     game.customScores.at(game.currentPlayer).name + "!");
    sheet.add<Button>("btnReady", kReady, style::primary(game.accent), "READY", icons::kPlay)
        .onRelease([this] { game.startTurn(); });

    auto& tf_prev = sheet.add<Label>("tf_prev", Rect{40, 396, 400, 28}, style::kCaption);
    auto& tf_score = sheet.add<Label>("tf_score", Rect{40, 424, 400, 44}, style::kValue);
    if (game.currentPlayer == 0) {
        sheet.add<Label>("", Rect{40, 396, 400, 72}, style::kMessage.sized(19).colored(kMuted),
                         "You go first. Take the phone\nand set the score to beat.");
        return;
    }
    // The return above keeps this index from falling below 0.
    const MultiplayerGame::Turn& previous = game.customScores[game.currentPlayer - 1];
    tf_prev.setText(previous.name + " SCORED");
    tf_score.setText(std::to_string(previous.score) + " POINTS");
}

void TurnPanel::showResults() {
    // Sorting a copy leaves customScores in playing order, which currentPlayer indexes.
    std::vector<MultiplayerGame::Turn> ranking = game.customScores;
    // Players with equal scores stay in playing order but still get ranks of their own: 50, 50 and
    // 30 are numbered 1, 2 and 3.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& one, const auto& other) { return one.score > other.score; });
    std::string names;
    std::string scores;
    int rank = 0;
    // Each player adds exactly one line to both texts, which keeps a name level with its score.
    for (const MultiplayerGame::Turn& turn : ranking) {
        names += std::to_string(++rank) + ". " + turn.name + "\n";
        scores += std::to_string(turn.score) + "\n";
    }

    Sheet& sheet = openPage(
        Page::Fourth, {.box = kResultsSheet, .title = "FINAL SCORES", .closeName = "btnClose2"});
    sheet.btnClose.onPress([this] { exit(); });
    addRankStrips(sheet, ranking);
    // Small enough that neither column shrinks, which would put their lines out of step.
    const TextStyle lines{
        .size = kRankSize, .color = kInk, .align = Align::Left, .leading = kRankPitch / kRankSize};
    const double namesWidth = kRanking.width - kScoreWidth;
    sheet.add<Label>("tf_name", Rect{kRanking.x, kRanking.y, namesWidth, kRanking.height}, lines,
                     names);
    sheet.add<Label>("tf_score",
                     Rect{kRanking.x + namesWidth, kRanking.y, kScoreWidth, kRanking.height},
                     lines.aligned(Align::Right), scores);
    sheet.add<Button>("btnAgain", kAgain, style::primary(game.accent), legends::kPlayAgain)
        .onRelease([this] { again(); });
}

void TurnPanel::exit() {
    closeInfo();
    // Outside the "multi" screen only the panel closes, and the game stays in multiplayer.
    if (game.currentLabel() != "multi") return;
    game.multiplayer = false;
    game.showMenu();
}

}  // namespace brivomar
