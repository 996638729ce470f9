/*
 * Runs a game from the first tap to the end. Taps come in through `clickTile`, which scores the
 * answer, counts the tile if the mode asks for it, and then either ends the game or lets the stack
 * fall. The timer calls `countdown`, which takes points or seconds. Score and limit change through
 * `addScore` and `addToLimit`, which keep the figures on screen in step.
 */
#include "games/fallingtiles/play_screen.h"

#include <algorithm>

#include "runtime/text.h"

namespace brivomar::fallingtiles {
namespace {

constexpr int kPointsPerBonus = 5;
/// The clock is heard from this many seconds down.
constexpr int kLastSeconds = 5;
constexpr double kHitVolume = 2;
constexpr Millis kHitStart = 70ms;

}  // namespace

PlayScreen::PlayScreen(FallingTilesGame& game) : GameScreen(game, "game"), game(game) {
    heading.setText(std::string(rules.name));
    addExit("btnExit").onPress([&game] { game.showEnd(); });
    addMute("btnMute");
    lifeRow.setLives(lives);
}

void PlayScreen::clickTile(WordTile& tile, bool right) {
    // The clock starts with the first tap on a tile, even on an upper one, which is not scored.
    if (!tm.running()) tm.start();
    help.hide();
    if (&tile != &stack.lowest()) return;

    // Must come before `fallDown`, which gives this tile a new word, while `scoreWrong` still
    // reads the missed one.
    right ? scoreRight() : scoreWrong(tile);
    if (rules.countsTiles) {
        // Once the stack holds all the tiles that are left, no new one comes in.
        if (limit <= TileStack::kTotal) tile.hide();
        // A wrong answer uses up a tile too.
        addToLimit(-1);
    }
    if (lives <= 0 || limit == 0) {
        game.showEnd();
    } else {
        stack.fallDown();
    }
}

void PlayScreen::scoreRight() {
    game.playSound(sounds::stoneHit, kHitVolume, 0, kHitStart);
    mark.play(Verdict::Right);
    addScore(rules.rightPoints);
    // With a bonus of 4, going from 4 points to 5 turns 12 seconds into 16. The other modes have a
    // bonus of 0.
    if (game.score % kPointsPerBonus == 0) addToLimit(rules.bonusSeconds);
}

void PlayScreen::scoreWrong(const WordTile& tile) {
    addOnce(game.mistakes, tile.correct());
    game.playSound(sounds::wrong);
    mark.play(Verdict::Wrong);
    addScore(-rules.penalty);
    lifeRow.setLives(--lives);
}

void PlayScreen::countdown() {
    if (rules.countsTiles) {
        addScore(-1);
        return;
    }
    addToLimit(-1);
    if (limit <= kLastSeconds) game.playSound(sounds::SecondSound);
    if (limit == 0) game.showEnd();
}

void PlayScreen::addScore(int points) {
    // Never below zero: 2 points less a penalty of 3 leave 0.
    game.score = std::max<Number>(0, game.score + points);
    tf_score.setNumber(game.score);
}

void PlayScreen::addToLimit(int change) {
    limit += change;
    tf_limit.setNumber(limit);
}

}  // namespace brivomar::fallingtiles
