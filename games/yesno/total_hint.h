#pragma once

#include "shell/game_screen.h"

namespace brivomar::yesno {

/// The hint `mcInfo`, which tells whether the overall total is still to be posted.
class TotalHint : public Hint {
public:
    enum class State { ToPost = 1, Posted };

    /// `ending` follows the news of the total.
    TotalHint(Node& parent, Rect box, Point tip, std::string ending);

    /// Hides the hint for good while there is no total yet.
    void follow(const TotalRow& row, Number total);

private:
    std::string ending;
};

}  // namespace brivomar::yesno
