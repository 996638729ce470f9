/*
 * Lays out the total, its hint and the history from the base's `places`, which is ready because a
 * base class is built before the members.
 */
#pragma once

#include "games/yesno/total_hint.h"
#include "games/yesno/yes_no_game.h"

namespace brivomar::yesno {

/// Books the game just played.
class OverScreen : public GameOver {
public:
    explicit OverScreen(YesNoGame& game);

    void checkTotal() override;

private:
    void exit();
    void again();

    YesNoGame& game;
    TotalRow& total = addTotalRow(places.total.y, "tf_total", TotalRow::WhenIdle::Dim);
    // The hint points one unit below the total row.
    TotalHint& mcInfo = add<TotalHint>(places.note.inset(0, 2).moved(0, 2),
                                       Point{395, places.total.bottom() + 1}, "");
    ProgressMc& mcProgress = add<ProgressMc>(game, kHistory);
};

}  // namespace brivomar::yesno
