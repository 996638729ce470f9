#include "leaderboard/leaderboard.h"

#include "leaderboard/score_tables.h"
#include "leaderboard/submit_form.h"
#include "ui/panel.h"

namespace brivomar {
namespace {

/// The panel is drawn to fill the stage when its host shows it at this scale.
constexpr double kFullScale = 0.85;

/// Adds the paper, which spans the stage however the host places the panel, and answers the node
/// that keeps the pages in the middle of it.
Node& addPaper(Node& panel, const BoardVariant& board) {
    auto& backdrop = panel.add<Scrim>("");
    backdrop.moveTo({-board.left / board.scale, 0});
    backdrop.setScale(1 / board.scale);
    constexpr double kRadius = 28;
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
    pages.add<SubmitForm>(host, *points, [this] { redirect(); });
}

void Leaderboard::redirect() {
    setState(State::Table);
    pages.removeChildren();
    pages.add<ScoreTables>(host);
}

}  // namespace brivomar
