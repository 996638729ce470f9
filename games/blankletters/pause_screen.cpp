/*
 * Fills the gap between two words with a bar that runs for kPause and then opens PlayScreen. The
 * card and the tap area take their rectangles from PlayScreen, so they keep their places when the
 * word appears.
 */
#include "games/blankletters/pause_screen.h"

#include "games/blankletters/play_screen.h"
#include "ui/bar.h"

namespace brivomar::blankletters {
namespace {

constexpr Millis kPause = 750ms;

}  // namespace

PauseScreen::PauseScreen(BlankLettersGame& game, std::string label, std::string title)
    : GameScreen(game, std::move(label)) {
    const Round& round = game.round;
    add<Stat>("", hud::kLeft, "WORD", round.wordText());
    if (game.challenge) {
        // Each PlayScreen starts its own clock at kWordSeconds, so the full time is shown here.
        add<Stat>("", hud::kMiddle, "SECONDS", std::to_string(PlayScreen::kWordSeconds));
        addStanding(round.score, round.lives, kLives);
    } else {
        addPracticeNote(hud::kBesideLeft);
    }
    add<Slot>(PlayScreen::kTap);
    add<Card>("", PlayScreen::kCard);
    add<GetReady>("", PlayScreen::kCard.centre() - Point{0, 8}, game.accent, kPause, [&game] {
        gotoScreen<PlayScreen>(game);
    }).heading.setText(std::move(title));
}

}  // namespace brivomar::blankletters
