/*
 * Holds the menu and a reference to the panel its buttons open.
 */
#pragma once

#include "games/tickwords/extra_panel.h"

namespace brivomar::tickwords {

class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(TickWordsGame& game);

private:
    ExtraPanel& extra;
};

}  // namespace brivomar::tickwords
