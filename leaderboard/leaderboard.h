#pragma once

#include <optional>

#include "leaderboard/board_host.h"
#include "ui/button.h"

namespace brivomar {

/// The leaderboard panel. It covers the whole stage and shows one page at a time; its pages are
/// laid out in stage units.
class Leaderboard : public Node {
public:
    enum class State { Submit = 1, Table, Players };

    /// Where every page has its close button.
    static constexpr Rect kCloseBox{406, 26, 56, 56};

    /// With points it opens on the submit form, without on the tables.
    Leaderboard(BoardHost& host, std::optional<Number> points);

private:
    /// Moves on to the tables.
    void redirect();
    void showMore(const PlayersVariant& players);
    /// Heads a page, and gives it its close button.
    void addHeading(Node& page, Icon icon, std::string title, std::string subtitle);

    BoardHost& host;
    Node& pages;
};

}  // namespace brivomar
