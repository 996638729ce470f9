#pragma once

#include <array>

#include "leaderboard/board_host.h"
#include "leaderboard/protocol.h"
#include "ui/button.h"
#include "ui/notes.h"

namespace brivomar {

/// The page with the all-time, today's and yesterday's tables of the host's game and mode.
class ScoreTables : public Node {
public:
    ScoreTables(Node& parent, BoardHost& host);

private:
    void load(Period period);
    void removeEntries();
    void connectionFailed();
    void onResLoad(const TableReply& table);
    void addEntry(int rank, const TableRow& row);

    BoardHost& host;
    std::array<Button*, 3> tabs{};
    Node& holder;
    Label& emptyNote;
    LoadingIndicator& mcLoading;
    Request myLoaderRes = request();
};

}  // namespace brivomar
