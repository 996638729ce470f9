/*
 * Keeps a round of turns going. The names come from a store, `startRound` makes one entry with a
 * zero score from each, and `endTurn` fills the entries in order and moves to a screen where a
 * names editor shows the round. `customScores` and `currentPlayer` carry the round from screen to
 * screen, so `startRound` has to run before the first `endTurn`.
 */
#include "shell/multiplayer_game.h"

#include "shell/game_screen.h"
#include "shell/names_editor.h"

namespace brivomar {
namespace {

StoreLayout namesLayout() {
    return {"names",
            {{FirstRun::Absent, {{"customNames", Texts()}}},
             {FirstRun::Empty, {{"telo", 1}, {"satek", 2}}}}};
}

/// Between two turns, and after the last.
class MultiScreen : public GameScreen {
public:
    explicit MultiScreen(MultiplayerGame& game) : GameScreen(game, "multi") {
        add<NamesEditor>(game).showRound();
        game.playSound(sounds::endSound);
    }
};

}  // namespace

MultiplayerGame::MultiplayerGame(const GameContext& context, ShellVariant shell)
    : GameShell(context, std::move(shell)),
      sopic_names(stage().stores.open(namesLayout())),
      customNames(kNameLimits.admit(sopic_names.texts("customNames"))) {}

Button& MultiplayerGame::addMultiButton(Node& screen, Rect box, Node& mcInfo) {
    auto& btnMulti =
        screen.add<Button>("btnMulti", box, style::kPlain, "2-5 PLAYERS", kPlayersIcon);
    auto& mcPlayers = screen.add<NamesEditor>(*this);
    mcPlayers.hide();
    // Reads back the 1 that `showMulti` saves below.
    if (sopic.number("multiHelp") == 1) mcInfo.hide();

    const auto showMulti = [this, &mcPlayers, &mcInfo] {
        mcPlayers.open();
        multiplayer = true;
        sopic.save("multiHelp", 1);
        mcInfo.hide();
    };
    btnMulti.onPress(showMulti);
    return btnMulti;
}

void MultiplayerGame::endTurn(Number score) {
    // `at` throws where no turn is left, so nothing is written past the list. The index moves on
    // before the screen is built; after the last player it equals the list's size.
    customScores.at(currentPlayer++).score = score;
    gotoScreen<MultiScreen>(*this);
}

void MultiplayerGame::saveNames(const Texts& names) {
    customNames = names;
    sopic_names.save("customNames", names);
}

void MultiplayerGame::startRound() {
    customScores.clear();
    for (const std::string& name : customNames) customScores.push_back({name});
    currentPlayer = 0;
}

}  // namespace brivomar
