#pragma once

#include "shell/game_shell.h"
#include "ui/panel.h"

namespace brivomar::leveljudge {

/// The menu's panel `how`, which tells the rules.
class HowToPanel : public Panel {
public:
    HowToPanel(Node& parent, const GameShell& game);

    void showHow();

private:
    void closeHow();

    const GameShell& game;
};

}  // namespace brivomar::leveljudge
