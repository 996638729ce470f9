#include "games/lettermemory/pause_screen.h"

#include "games/lettermemory/play_screen.h"
#include "ui/bar.h"

namespace brivomar::lettermemory {
namespace {

constexpr Millis kPause = 1s;

}  // namespace

PauseScreen::PauseScreen(LetterMemoryGame& game)
    : GameScreen(game, game.course.round == 1 ? "ready" : "next") {
    auto& card = add<Card>("", hud::kWordCard);
    auto& pause = card.add<GetReady>("", card.area().centre(), game.accent, kPause,
                                     [&game] { gotoScreen<PlayScreen>(game); });
    if (game.course.round > 1) {
        pause.heading.setName("tf_round");
        pause.heading.setText("ROUND " + game.course.roundText());
    }
}

}  // namespace brivomar::lettermemory
