/*
 * Builds the rules page of the chosen mode, with the controls that leave or start it. A practice
 * game gets a shorter page: only the task line of the rules stays, a note fills the space below,
 * and the button for playing with friends is left out.
 */
#include "games/eightmode/how_to_screen.h"

namespace brivomar::eightmode {
namespace {

enum class Note { None = 1, Practice };

constexpr Rect kMultiHint{70, 744, 340, 42};
constexpr double kNoteHeight = 160;

}  // namespace

HowToScreen::HowToScreen(EightModeGame& game)
    : GameHowTo(game, game.practice ? Foot::Empty : Foot::Buttons) {
    addExit("btnExit").onPress([&game] { game.backMenu(); });
    addMute("btnMute3");
    addRulesPage(game);
    addStart("btnStart").onPress([&game] { game.finalStart(); });
    if (game.practice) return;
    auto& mcInfo =
        add<Hint>("mcInfo", kMultiHint, Point{kMultiHint.centre().x, kFurtherRow.bottom() + 2},
                  "Take turns with up to four friends!");
    game.addMultiButton(*this, kFurtherRow, mcInfo);
}

void HowToScreen::addRulesPage(const EightModeGame& game) {
    std::vector<Rule> lines = rulesOf(game.mode);
    if (game.practice) {
        // This relies on rulesOf giving the task first; of the four Quick Judge lines, only the
        // YES or NO one stays.
        lines.resize(1);
        lines.push_back({icons::kHelp, "The practice mix has picked this mode for you."});
        lines.push_back({legends::kReview.icon, "At the end, REVIEW lists the right spellings."});
    }

    // In practice the note takes the place of the lines about points, time and lives.

    Card& rules =
        addRules("rules", nameOf(game.mode), lines, game.practice ? kNoteHeight + kGap : 0);
    rules.setState(game.mode);

    // The node ends 26 above the card's lower edge, so its top is 160 + 26 = 186 up from there. It
    // is added in either case, and its state decides whether the note shows.
    auto& info =
        rules.add<Node>("info", Rect{20, rulesCard.height - kNoteHeight - 26, 400, kNoteHeight});
    info.setState(game.practice ? Note::Practice : Note::None);
    auto& note = info.add<Patch>("", info.area(), tint(game.accent), kCardRadius - 6);
    note.onlyIn(Note::Practice);
    note.add<Label>("", Rect{20, 22, 360, 36}, style::kTitle.colored(shade(game.accent)),
                    "THIS IS PRACTICE");
    note.add<Label>("", Rect{20, 56, 360, 90}, style::kMessage.sized(21),
                    "Take your time: no clock runs, you lose no lives, and no score is kept.");
}

}  // namespace brivomar::eightmode
