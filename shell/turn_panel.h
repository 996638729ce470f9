#pragma once

#include "shell/multiplayer_game.h"

namespace brivomar {

/// The names editor's panel, which calls each player to their turn and ranks them at the end.
class TurnPanel : public EditorPanel {
public:
    TurnPanel(Node& editor, MultiplayerGame& game) : EditorPanel(editor), game(game) {}

    /// Starts a new round and calls its first player.
    void again();
    /// Calls the next player, or shows the ranking when all have played.
    void showRound();

private:
    void showPlayer();
    void showResults();
    void exit();

    MultiplayerGame& game;
};

}  // namespace brivomar
