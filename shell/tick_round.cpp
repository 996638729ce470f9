/*
 * Runs one round as a chain of timed steps. CHECK or the end of the countdown leads to `goCheck`,
 * `checkRes` then judges the tiles one by one, `addBonus` counts off the seconds left, and
 * `enableNext` gives the button back for the next round or the end. `tally` is a reference that
 * outlasts the round, so score, lives and round number are changed in place.
 */
#include "shell/tick_round.h"

#include "runtime/text.h"

namespace brivomar {
namespace {

using Phase = TickInfo::State;

constexpr int kRoundSeconds = 45;
constexpr Number kTilePoints = 25;
constexpr Number kLifePoints = 250;
constexpr double kWrongVolume = 0.5;
constexpr double kBusyAlpha = 0.6;
constexpr Color kPracticeColor = Color::hex(0x009966);

constexpr Rect kInfo = row(222, 148);
constexpr Rect kCorrect{70, 308, 340, 52};
constexpr Rect kCheck = row(710, 74);

// Tiles stand 80 apart and are 73 high, which leaves 7 between them. Index 3 runs from 622 to 695,
// clear of the button at 710.
constexpr Rect tileBox(int index) {
    return row(382 + index * 80, 73);
}

}  // namespace

// The points, seconds and lives are typed out in these texts, so a change to `kTilePoints`,
// `kRoundSeconds` or `kLifePoints` has to be repeated here.
std::vector<Rule> tickRules(int rounds) {
    return {
        {icons::kTick,
         "Tick the words spelled right, then tap CHECK. " + std::to_string(rounds) + " rounds."},
        {icons::kStar, "Each word rightly ticked or left alone earns 25 points."},
        {icons::kClock, "You have 45 seconds. All four right: 1 point per second left."},
        {icons::kHeart,
         "A round with a mistake costs one of 5 lives. Each life left at the end earns 250."},
    };
}

TickRound::TickRound(GameShell& shell, const TickVariant& variant, TickTally& tally,
                     const WordBank& bank)
    : GameScreen(shell, std::string(variant.label)),
      variant(variant),
      tally(tally),
      limit(kRoundSeconds),
      info(add<TickInfo>(kInfo, shell.accent)),
      btnCheck(add<Button>("btnCheck", kCheck, style::primary(shell.accent), "CHECK")),
      btnCorrect(add<Button>("btnCorrect", kCorrect, style::kPlain, "SHOW RIGHT SPELLINGS")) {
    addExit("btnExit").onPress([this] { endGame(); });
    addMute(std::string(variant.muteName));
    add<Stat>("tf_round", hud::kLeft, "ROUND",
              std::to_string(tally.round) + "/" + std::to_string(variant.rounds));
    // Adds nothing, but writes the score carried over from earlier rounds into `tf_score`.
    addPoints(0);
    mcLives.setLives(tally.lives);
    if (tally.practice) hideFigures();

    btnCheck.caption.setName("tf_info");
    btnCorrect.onPress([this] { showCorrect(); });
    btnCorrect.hide();
    setWord(bank);
    if (plainPractice()) {
        startLimit();
    } else {
        info.playIntro([this] { startLimit(); });
    }
}

void TickRound::setWord(const WordBank& bank) {
    for (int index = 0; index < kTiles; ++index) {
        // The tile's empty place, which shows during the intro.
        add<Slot>(tileBox(index));
        auto& tile = add<TickTile>(numbered("b", index + 1), tileBox(index), shell.accent,
                                   shell.random().pick(bank));
        tile.onPress([this, &tile] { checkMe(tile); });
        tile.hide();
        tiles[index] = &tile;
    }
}

void TickRound::hideFigures() {
    mcLives.hide();
    tf_limit.hide();
    tf_score.hide();
    Stat& note = addPracticeNote(hud::kBesideLeft);
    if (plainPractice()) {
        note.value.setName("tf_score");
        note.value.setColor(kPracticeColor);
    }
}

// The tiles appear and `btnCheck` gets its first handler only here, so nothing can be ticked or
// checked during the intro. In practice the clock does not run, and `limit` keeps its 45.
void TickRound::startLimit() {
    if (!tally.practice) tmLimit.start();
    info.tell(Phase::Playing, "TICK THE RIGHT SPELLINGS", "It may be all, some or none of them.");
    for (TickTile* tile : tiles) tile->show();
    btnCheck.onPress([this] { goCheck(); });
}

void TickRound::countdown() {
    tf_limit.setNumber(--limit);
    // Running out of time checks the tiles just as a press does. `limit` is 0 by then, so
    // `finishCheck` goes straight to `enableNext`.
    if (limit == 0) goCheck();
}

void TickRound::checkMe(TickTile& tile) {
    shell.click();
    tile.toggle();
}

// Disabling the tiles holds the answers still while they are judged. Stopping `tmLimit` keeps
// `limit` as the bonus to pay, and keeps `countdown` from calling this a second time.
void TickRound::goCheck() {
    btnCheck.dim(kBusyAlpha);
    btnCheck.setCaption("CHECKING");
    for (TickTile* tile : tiles) tile->setEnabled(false);
    tmLimit.stop();
    tmCheck.start(kTiles);
}

void TickRound::checkRes() {
    if (tiles.at(checkNum)->judge()) {
        shell.playSound(variant.right);
        addPoints(kTilePoints);
    } else {
        shell.playSound(variant.wrong, kWrongVolume);
        ++mistakes;
    }
    // `checkNum` both picks the tile and tells when the last one has been judged.
    if (++checkNum == kTiles) finishCheck();
}

// A round with mistakes costs one life however many there were, and none in practice. Seconds left
// are counted off after a mistake too, but then `addBonus` adds no points for them.
void TickRound::finishCheck() {
    if (mistakes == 0) {
        if (!plainPractice()) btnCheck.setCaption("ADDING BONUS");
        info.tell(Phase::Flawless, verdict(), "Well done!");
    } else if (!tally.practice) {
        mcLives.setLives(--tally.lives);
    }
    if (limit > 0) {
        tmBonus.start(limit);
    } else {
        enableNext();
    }
}

void TickRound::addBonus() {
    if (mistakes == 0) addPoints(1);
    tf_limit.setNumber(--limit);
    if (limit == 0) enableNext();
}

void TickRound::enableNext() {
    // Lives are tested before the round number. Losing the last life in the last round therefore
    // ends here, and `tmLives` is not started with nothing to pay out.
    if (tally.lives <= 0) {
        info.tell(Phase::NoLives, verdict(), "That was your last life.");
        btnCheck.setCaption("SUBMIT SCORE");
    } else if (tally.round == variant.rounds) {
        info.tell(Phase::LastRound, verdict(),
                  tally.practice ? "That was the last round." : "Each life left earns 250 points.");
        btnCheck.setCaption(plainPractice() ? "END PRACTICE" : "SUBMIT SCORE");
        if (!tally.practice) tmLives.start();
    } else {
        const char* price = tally.practice ? "A cross marks each mistake." : "That cost a life.";
        info.tell(Phase::Closed, verdict(), mistakes == 0 ? "Well done!" : price);
        btnCheck.setCaption("NEXT");
    }
    offerCorrect(variant.reveals);
    btnCheck.revive();
    // From here a press leads on through `goNext` instead of starting a check.
    btnCheck.onPress([this] { goNext(); });
}

// Pays out one life a step: 3 lives left give three steps and 750 points, and the step that
// reaches 0 stops the timer.
void TickRound::addLivesBonus() {
    mcLives.setLives(--tally.lives);
    mcLives.heart(0).setState(LifeRow::Look::Plain);  // A life paid out is no cause for alarm.
    addPoints(kLifePoints);
    if (tally.lives == 0) tmLives.stop();
}

void TickRound::showCorrect() {
    for (TickTile* tile : tiles) tile->showCorrect();
    offerCorrect(false);
}

void TickRound::goNext() {
    shell.click();
    // Both tests are needed, since practice reaches its last round with its lives untouched. The
    // round number goes up before `nextRound`, because a round's constructor reads it for its
    // "ROUND" figure.
    if (tally.lives <= 0 || tally.round == variant.rounds) {
        endGame();
    } else {
        ++tally.round;
        nextRound();
    }
}

void TickRound::addPoints(Number points) {
    tally.score += points;
    tf_score.setNumber(tally.score);
}

// The button covers y 308 to 360, over the lower part of the panel that starts at 222, so the text
// has to move up whenever the button shows.
void TickRound::offerCorrect(bool offered) {
    btnCorrect.setVisible(offered);
    info.clearFoot(offered);
}

// Holds only once all tiles are judged, as a tile not yet judged counts as right. One mistake
// among four tiles reads "3 OF 4 RIGHT".
std::string TickRound::verdict() const {
    return std::to_string(kTiles - mistakes) + " OF " + std::to_string(kTiles) + " RIGHT";
}

}  // namespace brivomar
