/*
 * Holds the menu's total row, hints and overlays as child nodes. They are created in the order of
 * declaration, before the constructor body adds the buttons, so moving a member also moves its
 * node among its siblings.
 */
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
    static constexpr Rect kHintBox = row(692, 54);

    void chooseD();
    void goPractice();
    void showBar();
    void showMoreGames();
    void removeMenu() { barHolder.removeChildren(); }

    // Stays ahead of `mcProgress`, whose initializer uses it.
    YesNoGame& game;
    TotalRow& total = addTotalRow(kTotalTop, "tf_total", TotalRow::WhenIdle::Dim);
    /// Shows wherever `mcInfo` does not cover it.
    Label& tip = add<Label>("", kHintBox.inset(kGap, 2), style::kMessage.sized(18).colored(kMuted),
                            "Tip: warm up in PRACTICE,\nwith no clock and no lives to lose.");
    // Declared after `tip` and given the same box, so it lies over the tip.
    TotalHint& mcInfo = add<TotalHint>(kHintBox, Point{353, 681}, "\nNow challenge your friends!");
    ProgressMc& mcProgress = add<ProgressMc>(game, kHistory);
    MoreGames& mcMore = add<MoreGames>(game.settings, game.accent);
    Node& barHolder = add<Node>("");
};

}  // namespace brivomar::yesno
