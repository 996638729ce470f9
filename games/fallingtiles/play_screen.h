/*
 * Declares the screen of a running game, whose members build most of it through their
 * initialisers. They run in the order of declaration, so `rules`, `limit` and `lives` stand before
 * the parts that read them.
 */
#pragma once

#include "games/fallingtiles/falling_tiles_game.h"
#include "games/fallingtiles/instructions.h"
#include "games/fallingtiles/tile_stack.h"
#include "shell/game_screen.h"
#include "ui/life_row.h"
#include "ui/mark.h"

namespace brivomar::fallingtiles {

/// One game: tile after tile is answered, until the limit or the lives run out.
class PlayScreen : public GameScreen {
public:
    explicit PlayScreen(FallingTilesGame& game);

private:
    static constexpr int kHearts = 5;
    static constexpr int kStartLimit = 30;
    static constexpr Rect kFigures = row(hud::kLeft.y, hud::kLeft.height);

    void clickTile(WordTile& tile, bool right);
    void scoreRight();
    void scoreWrong(const WordTile& tile);
    void countdown();
    void addScore(int points);
    void addToLimit(int change);

    FallingTilesGame& game;
    // `og` must already be from 1 to 3. `startGame` sets it before it opens this screen; with its
    // initial 0, `rulesOf` would throw.
    const ModeRules& rules = rulesOf(game.og);
    /// The tiles or the seconds left.
    int limit = kStartLimit;
    // Can exceed the hearts that the row is built with: 2 extra lives make 7. The constructor
    // therefore passes the number on to `lifeRow`.
    Number lives = kHearts + game.sopic.number("extraLives");

    Stat& tf_limit = add<Stat>("tf_limit", column(kFigures, 0, 2),
                               rules.countsTiles ? "TILES LEFT" : "SECONDS", std::to_string(limit));
    Stat& tf_score = add<Stat>("tf_score", column(kFigures, 1, 2), "SCORE", "0");
    LifeRow& lifeRow = add<LifeRow>("", hud::kLives, kHearts);
    Mark& mark = add<Mark>("", hud::kMark);
    TileStack& stack = add<TileStack>(
        game.bank, game.accent, [this](WordTile& tile, bool right) { clickTile(tile, right); });
    Instructions& help = add<Instructions>(rules, game.accent);

    // Only set up here, as `clickTile` starts it. A tick is half a second where the limit counts
    // tiles, and a second otherwise.
    Timer tm = timer(rules.tick, [this] { countdown(); });
};

}  // namespace brivomar::fallingtiles
