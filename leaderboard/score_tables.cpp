/*
 * Fetches one table at a time and lists it under three tabs. A tab press runs `load`, which
 * restyles the tabs, clears the rows, shows the loading indicator and sends a request. The reply
 * ends in `onResLoad`, which adds a row for each entry, or in `connectionFailed`. The mode and the
 * player's name are read from the host at each use, so a changed mode counts from the next load.
 */
#include "leaderboard/score_tables.h"

#include "runtime/text.h"

namespace brivomar {
namespace {

enum class Tab { Chosen = 1, NotChosen };

constexpr std::array kTabCaptions{"ALL TIME", "TODAY", "YESTERDAY"};
constexpr double kRowHeight = 50;
// Ten rows fit; `holder` clips whatever reaches past them.
constexpr Rect kRowArea = row(212, 10 * kRowHeight);
constexpr Rect kRankCell{12, 0, 50, kRowHeight};
constexpr Rect kNameCell{68, 0, 250, kRowHeight};
constexpr Rect kScoreCell{326, 0, 100, kRowHeight};

}  // namespace

ScoreTables::ScoreTables(Node& parent, BoardHost& host)
    : Node(parent, ""),
      host(host),
      holder(add<Node>("holder", kRowArea)),
      emptyNote(add<Label>("", row(380, 90), style::kMessage.colored(kMuted),
                           "NO SCORES YET\nYours could be the first!")),
      mcLoading(add<LoadingIndicator>("mcLoading", Point{240, 410})) {
    // The index picks the caption and is also cast to a `Period`, so `kTabCaptions` and that enum
    // must keep the same order.
    for (int index = 0; index < static_cast<int>(tabs.size()); ++index) {
        tabs[index] = &add<Button>(numbered("btn", index + 1), column(row(104, 58), index, 3, 8),
                                   style::kPlain, kTabCaptions[index]);
        tabs[index]->onPress([this, index] { load(static_cast<Period>(index)); });
    }

    auto& headings = add<Node>("", row(168, kRowHeight));
    const TextStyle heading = style::kCaption.sized(15).aligned(Align::Left);
    headings.add<Label>("", kRankCell, heading, "RANK");
    headings.add<Label>("", kNameCell, heading, "NAME");
    headings.add<Label>("", kScoreCell, heading.aligned(Align::Right), "SCORE");
    holder.clipChildren();
    // Loading comes last, because it goes through every pointer in `tabs`.
    load(Period::AllTime);
}

void ScoreTables::load(Period period) {
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const bool chosen = static_cast<Period>(index) == period;
        tabs[index]->setState(chosen ? Tab::Chosen : Tab::NotChosen);
        tabs[index]->setStyle((chosen ? ButtonStyle{host.accent} : style::kPlain).sized(19));
    }
    // The old rows go before the request is sent, so a failed load never leaves another period's
    // scores under the chosen tab.
    removeEntries();
    mcLoading.show();

    const TableRequest wanted{host.board.gameID, host.gameMode, period};
    myLoaderRes.getVariables(wanted.address(host.settings.server), [this](const auto& reply) {
        reply ? onResLoad(readTable(*reply)) : connectionFailed();
    });
}

void ScoreTables::removeEntries() {
    holder.removeChildren();
    emptyNote.hide();
}

void ScoreTables::connectionFailed() {
    mcLoading.setState(LoadingIndicator::State::Failed);
}

void ScoreTables::onResLoad(const TableReply& table) {
    mcLoading.hide();
    // Only a reply without rows brings up the note; after a failed connection it stays hidden.
    emptyNote.setVisible(table.empty());
    int counter = 1;
    for (const TableRow& each : table) addEntry(counter++, each);
}

void ScoreTables::addEntry(int rank, const TableRow& row) {
    const BoardVariant& board = host.board;
    // An overlap pulls rows together: with 1, the third row starts at 98 instead of 100.
    const double spacerY = (rank - 1) * (kRowHeight - board.rowOverlap);
    auto& entry =
        holder.add<Node>(std::string(board.rowClip), Rect{0, spacerY, kRowArea.width, kRowHeight});
    // The form posts at most `kLongestNickname` characters while the host may hold a longer name,
    // so the host's name is cut before comparing. Case is ignored, and every row with the same
    // name is marked, whoever posted it.
    const bool own = upperCase(row.nick) == upperCase(firstCharacters(host.nick, kLongestNickname));
    entry.add<Patch>("", entry.area().inset(0, 2.5), own ? kWhite.mixed(kGold, 0.35) : kWhite, 13);

    const TextStyle cell{22, kInk, Align::Left};
    // Rank 7 reads "07." and rank 10 reads "10.".
    entry.add<Label>("tf_id", kRankCell, cell.colored(kMuted),
                     numbered(rank < 10 ? "0" : "", rank) + '.');
    entry.add<Label>("tf_nick", kNameCell, cell,
                     board.upperCasesNames ? upperCase(row.nick) : row.nick);
    entry.add<Label>("tf_score", kScoreCell, cell.aligned(Align::Right), row.score);
}

}  // namespace brivomar
