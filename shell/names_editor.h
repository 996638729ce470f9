#pragma once

#include "shell/turn_panel.h"

namespace brivomar {

inline constexpr Icon kPlayersIcon{
    .fill =
        "O 8.5 7 4 O 18 8.5 3 M 0.5 21 C 0.5 10.5 16.5 10.5 16.5 21 Z "
        "M 18.2 21 C 18.2 18 17.2 15.4 15.4 13.6 C 19.5 12 23.8 14.6 23.8 21 Z"};

/// The editor `mcPlayers`, where the players type their names and start a round.
class NamesEditor : public ListEditor {
public:
    NamesEditor(Node& parent, MultiplayerGame& game);

    /// Covers the form with the round's next turn, or with its ranking.
    void showRound() { info.showRound(); }

private:
    void save(const Texts& entries) override { game.saveNames(entries); }
    void playMe();
    void closeMe();
    void addHelp();

    MultiplayerGame& game;
    TurnPanel& info = add<TurnPanel>(game);
};

}  // namespace brivomar
