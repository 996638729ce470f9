#pragma once

#include "runtime/node.h"

namespace brivomar {

/// A bar along the foot of its parent: more games, rate and quit, under a captioned strip. Quit
/// stops all sounds and puts the bar away; the game goes on.
class Meny : public Node {
public:
    struct Actions {
        Action openMore;
        Action rateGame;
    };

    Meny(Node& parent, Color accent, Actions actions);

private:
    void addButton(int index, std::string labelName, std::string caption, Action action);
    void quit();

    Color accent;
};

}  // namespace brivomar
