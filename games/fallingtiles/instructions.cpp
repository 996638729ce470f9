/*
 * Fills a card with a title and three rules, of which the first is the same for each mode and the
 * other two are read from `ModeRules`.
 */
#include "games/fallingtiles/instructions.h"

#include "ui/notes.h"

namespace brivomar::fallingtiles {
namespace {

constexpr Rect kBox{14, 218, 452, 312};

}  // namespace

Instructions::Instructions(Node& parent, const ModeRules& rules, Color accent)
    : Patch(parent, "help", kBox, kInk, kCardRadius) {
    add<Label>("", Rect{20, 16, kBox.width - 40, 44}, style::kTitle.colored(kGold), "HOW TO PLAY");
    const std::vector<Rule> lines{
        {icons::kTick, "Tap the right spelling on the lowest tile to start."},
        {icons::kHeart, std::string(rules.aboutPoints)},
        {icons::kClock, std::string(rules.aboutClock)},
    };
    // The list is 452 - 48 = 404 wide and 312 - 78 = 234 high. From 62 it thus ends at 296, 16
    // above the card's lower edge.
    add<RuleList>("extra", Rect{24, 62, kBox.width - 48, kBox.height - 78}, accent, lines, kWhite)
        .setState(rules.mode);
}

}  // namespace brivomar::fallingtiles
