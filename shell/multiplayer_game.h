#pragma once

#include "shell/list_editor.h"

namespace brivomar {

inline constexpr ListLimits kNameLimits{.entries = 5, .shortest = 1, .longest = 10};

/// A game that two to five named players can play in turns. Their rounds book nothing.
///
/// The game puts `addMultiButton` on one of its screens, and calls `endTurn` in place of showing
/// "over" while `multiplayer` is set.
class MultiplayerGame : public GameShell {
public:
    struct Turn {
        std::string name;
        Number score = 0;
    };

    MultiplayerGame(const GameContext& context, ShellVariant shell);

    /// Starts one player's game, as a scored game would start.
    virtual void startTurn() = 0;
    virtual void showMenu() = 0;

    /// Adds `btnMulti` to a screen, with the names editor that it opens. The screen's hint `mcInfo`
    /// is hidden from the first opening on.
    Button& addMultiButton(Node& screen, Rect box, Node& mcInfo);
    /// Notes the score of the turn just played, and moves to "multi".
    void endTurn(Number score);

    void saveNames(const Texts& names);
    /// Starts a round of `customNames`, with its first player next.
    void startRound();

    /// Set from the opening of the names editor until it is closed or the round is left.
    bool multiplayer = false;
    GameStore& sopic_names;
    Texts customNames;
    /// The round, in turn order, and whose turn is next or running.
    std::vector<Turn> customScores;
    std::size_t currentPlayer = 0;
};

}  // namespace brivomar
