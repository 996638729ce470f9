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
    TotalRow& total = addTotalRow(kTotalTop, "tf_total", TotalRow::WhenIdle::Dim);
    TotalHint& mcInfo = add<TotalHint>(Rect{160, 404, 300, 44}, Point{395, 393}, "");
    ProgressMc& mcProgress = add<ProgressMc>(game, kHistory);
};

}  // namespace brivomar::yesno
