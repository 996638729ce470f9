/*
 * Words the hint after the total row's armed state.
 */
#include "games/yesno/total_hint.h"

namespace brivomar::yesno {

TotalHint::TotalHint(Node& parent, Rect box, Point tip, std::string ending)
    : Hint(parent, "mcInfo", box, tip, ""), ending(std::move(ending)) {}

void TotalHint::follow(const TotalRow& row, Number total) {
    setState(row.armed() ? State::ToPost : State::Posted);
    message.setText(
        (row.armed() ? "You have a new total to submit." : "There is no new total to submit.") +
        ending);
    // Comes last, so a zero total hides the hint whatever the row says.
    if (total == 0) hide();
}

}  // namespace brivomar::yesno
