/*
 * Shows one leaderboard page at a time on a paper that covers the stage. The constructor opens the
 * submit form or goes straight to the tables; a successful post leads from the form to the tables,
 * and boards with a players variant lead on from there to a third page. Each move sets the state
 * and empties `pages` before it adds the next page.
 */
#include "leaderboard/leaderboard.h"

#include "leaderboard/score_tables.h"
#include "leaderboard/submit_form.h"
#include "promo/players_list.h"
#include "ui/panel.h"

namespace brivomar {
namespace {

/// The panel is drawn to fill the stage when its host shows it at this scale.
constexpr double kFullScale = 0.85;

/// Adds the paper, which spans the stage however the host places the panel, and answers the node
/// that keeps the pages in the middle of it.
Node& addPaper(Node& panel, const BoardVariant& board) {
    // These two steps undo the panel's own offset and scale. With left -5 and scale 0.85 the paper
    // moves 5.88 panel units, which is 5 on the stage.
    auto& backdrop = panel.add<Scrim>("");
    backdrop.moveTo({-board.left / board.scale, 0});
    backdrop.setScale(1 / board.scale);
    constexpr double kRadius = 28;
    // The sheet ends at 838, so its lower corners begin to round at 810, below the stage's 800,
    // and only the upper ones show.
    backdrop.add<Patch>("", Rect{0, 10, kStage.width, kStage.height + kRadius}, kPaper, kRadius);

    auto& pages = backdrop.add<Node>("");
    pages.setScale(board.scale / kFullScale, kStage.centre());
    return pages;
}

}  // namespace

Leaderboard::Leaderboard(BoardHost& host, std::optional<Number> points)
    : Node(host, "leader",
           {host.board.left, 0, kStage.width / kFullScale, kStage.height / kFullScale}),
      host(host),
      pages(addPaper(*this, host.board)) {
    setScale(host.board.scale);
    if (!points) {
        redirect();
        return;
    }
    setState(State::Submit);
    // `redirect` removes the form that calls it, so calling this action has to be the form's last
    // step.
    pages.add<SubmitForm>(host, *points, [this] { redirect(); });
}

void Leaderboard::redirect() {
    setState(State::Table);
    pages.removeChildren();
    auto& tables = pages.add<ScoreTables>(host);
    addHeading(tables, icons::kTrophy, "TOP SCORES", host.boardTitle());
    if (const auto& players = host.board.players) {
        tables
            .add<Button>("btnPlayers", row(725, 60), style::kPlain, "LATEST SCORES", icons::kClock)
            .onPress([this, variant = *players] { showMore(variant); });
    }
}

void Leaderboard::showMore(const PlayersVariant& players) {
    setState(State::Players);
    pages.removeChildren();
    addHeading(pages.add<PlayersList>(host.settings, players, host.accent), icons::kClock,
               "LATEST SCORES", "GET OPENS ONE OF OUR APPS");
}

void Leaderboard::addHeading(Node& page, Icon icon, std::string title, std::string subtitle) {
    page.add<Tile>(Rect{kMargin, 26, 54, 54}, kGold, icon, kInk);
    page.add<Label>("", Rect{88, 24, 306, 34}, style::kTitle.aligned(Align::Left),
                    std::move(title));
    page.add<Label>("", Rect{88, 57, 306, 24}, style::kCaption.aligned(Align::Left),
                    std::move(subtitle));
    // The submit form is not headed here and adds its own close button in the same box.
    page.add<Button>("btnClose", kCloseBox, style::kPlain, "", icons::kCross).onPress([this] {
        host.closeLeaderboard();
    });
}

}  // namespace brivomar
