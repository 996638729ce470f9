#pragma once

#include "games/tickwords/tick_words_game.h"
#include "promo/promo_icons.h"
#include "shell/progress_mc.h"

namespace brivomar::tickwords {

inline constexpr Legend kMoreApps{"MORE SPELLING APPS", icons::kApps};

/// The history panel `extra`, with two more pages: the how-to and the maker's other apps.
class ExtraPanel : public ProgressMc {
public:
    ExtraPanel(Node& parent, TickWordsGame& game);

    void showHelp();
    void showP();
    void showSpell();

private:
    TickWordsGame& host;
};

}  // namespace brivomar::tickwords
