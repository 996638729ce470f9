/*
 * Turns the general list editor into the form for players' names: it supplies the title, limits
 * and count text, adds a help sheet, and decides whether a round may start. Changes pass through
 * `save` into `game.customNames`, and `playMe` counts the names there rather than in the fields. A
 * refusal is shown on `info`, and a valid list is handed on to `info.again()`.
 */
#include "shell/names_editor.h"

#include "ui/notes.h"

namespace brivomar {
namespace {

constexpr std::size_t kFewestPlayers = 2;

std::string playerCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " PLAYER" : " PLAYERS");
}

constexpr EditorVariant kNamesEditor{.name = "mcPlayers",
                                     .title = "WHO IS PLAYING?",
                                     .placeholder = "TAP TO ADD A PLAYER",
                                     .limits = kNameLimits,
                                     .countText = playerCount};

std::vector<Rule> helpRules() {
    return {
        {kPlayersIcon, "Type two to five different names, one in each line."},
        {icons::kAgain, "Everyone plays one whole game, then passes the phone on."},
        {icons::kTrophy, "The highest score wins. Your own records stay as they are."},
    };
}

}  // namespace

NamesEditor::NamesEditor(Node& parent, MultiplayerGame& game)
    : ListEditor(parent, game, kNamesEditor, game.customNames), game(game) {
    btnClose.onPress([this] { closeMe(); });
    btnPlay.onRelease([this] { playMe(); });
    addHelp();
    // `info` is a member and so was added before the help button and sheet; without this call it
    // would lie beneath them.
    info.bringToFront();
}

void NamesEditor::addHelp() {
    auto& btnHelp = add<Button>("btnHelp", btnClose.box().moved(-btnClose.box().width - kGap, 0),
                                style::kPlain, "", icons::kHelp);
    auto& mcHelp = add<Sheet>(
        "mcHelp",
        SheetLook{.box = {16, 130, 448, 500}, .title = "PLAY IN TURNS", .closeName = "btnExit"});
    const Rect room = mcHelp.content();
    mcHelp.add<RuleList>("", Rect{room.x, room.y, room.width, 300}, game.accent, helpRules());
    auto& gotIt = mcHelp.add<Button>("btnClose", Rect{room.x, room.bottom() - 72, room.width, 72},
                                     style::primary(game.accent), "GOT IT");

    const auto showHelp = [&mcHelp] { mcHelp.setVisible(!mcHelp.visible()); };
    for (Button* button : {&btnHelp, &mcHelp.btnClose, &gotIt}) button->onPress(showHelp);
    // The button stays above its page, which it also closes.
    btnHelp.bringToFront();

    // The sheet opens by itself only while the store has no `players` entry. Saving one straight
    // away keeps it closed in the next editor built.
    mcHelp.setVisible(!game.sopic.has("players"));
    if (mcHelp.visible()) game.sopic.save("players", 1);
}

void NamesEditor::playMe() {
    // Runs ahead of the count, so that `markRepeats` marks the fields whichever message follows.
    const bool repeats = markRepeats();
    if (game.customNames.size() < kFewestPlayers) {
        info.showMessage("PLEASE ENTER AT LEAST 2 PLAYERS!");
    } else if (repeats) {
        info.showMessage("PLEASE ENTER UNIQUE NAMES!");
    } else {
        info.again();
    }
}

void NamesEditor::closeMe() {
    hide();
    game.multiplayer = false;
}

}  // namespace brivomar
