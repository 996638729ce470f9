/*
 * Lays out the short wait before a round, using the same places as the round itself, and moves on
 * without a press when the get-ready bar ends. It only reads the course, so the round number must
 * already be raised when this screen is made.
 */
#include "games/lettermemory/pause_screen.h"

#include "games/lettermemory/play_screen.h"
#include "runtime/text.h"
#include "ui/bar.h"

namespace brivomar::lettermemory {
namespace {

constexpr Millis kPause = 1s;

}  // namespace

PauseScreen::PauseScreen(LetterMemoryGame& game)
    : GameScreen(game, game.course.round == 1 ? "ready" : "next") {
    const Course& course = game.course;
    add<Stat>("", hud::kLeft, "ROUND", course.roundText());
    if (game.practice()) {
        addPracticeNote(hud::kBesideLeft);
    } else {
        add<Stat>("", hud::kMiddle, "POINTS", numbered("+", course.clockStart(game.gameMode)));
        addStanding(course.score, course.lives, kLives);
    }
    // One slot in the place of each question to come: y 350, 472 and 594.
    for (int number = 1; number <= kQuestions; ++number) add<Slot>(questionBox(number));

    auto& card = add<Card>("", PlayScreen::kCard);
    auto& pause = card.add<GetReady>("", card.area().centre() - Point{0, 4}, game.accent, kPause,
                                     [&game] { gotoScreen<PlayScreen>(game); });
    if (course.round > 1) {
        pause.heading.setName("tf_round");
        pause.heading.setText("ROUND " + course.roundText());
    }
}

}  // namespace brivomar::lettermemory
