#pragma once

#include "games/yesno/total_hint.h"
#include "games/yesno/yes_no_game.h"
#include "promo/more_games.h"

namespace brivomar::yesno {

/// The rules in brief, and the ways to start.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(YesNoGame& game);

    void checkTotal() override;

private:
    void chooseD();
    void goPractice();
    void showBar();
    void showMoreGames();
    void removeMenu() { barHolder.removeChildren(); }

    YesNoGame& game;
    TotalRow& total = addTotalRow(kTotalTop, "tf_total", TotalRow::WhenIdle::Dim);
    TotalHint& mcInfo =
        add<TotalHint>(row(692, 54), Point{353, 681}, "\nNow challenge your friends!");
    ProgressMc& mcProgress = add<ProgressMc>(game, kHistory);
    MoreGames& mcMore = add<MoreGames>(game.settings, game.accent);
    Node& barHolder = add<Node>("");
};

}  // namespace brivomar::yesno
