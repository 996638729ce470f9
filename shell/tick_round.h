#pragma once

#include <array>

#include "shell/game_screen.h"
#include "shell/tick_info.h"
#include "shell/tick_tile.h"
#include "ui/life_row.h"

namespace brivomar {

/// How one game's tick rounds differ from the other's.
struct TickVariant {
    std::string_view label;
    std::string_view muteName;
    int rounds = 0;
    Sound right;
    Sound wrong;
    /// What the score's field reads before the score, such as "SCORE: ". Only the score is drawn,
    /// under the caption "SCORE".
    std::string_view scorePrefix;
    /// Whether `btnCorrect` offers the right spellings once a round is closed.
    bool reveals = false;

    /// Practice skips the intro, has "PRACTICE" for a score, and never speaks of bonuses or of
    /// submitting. Otherwise it is the scored game with its figures hidden.
    bool plainPractice = false;
};

/// What a game of tick rounds carries from one round to the next.
struct TickTally {
    static constexpr int kLives = 5;

    bool practice = false;
    int round = 1;
    Number score = 0;
    Number lives = kLives;
};

/// The how-to lines of a scored game of `rounds` rounds. The first says what to do.
std::vector<Rule> tickRules(int rounds);

/// One round: four tiles to tick before the clock runs out, then judged one by one.
class TickRound : public GameScreen {
public:
    /// `tally` outlives the round.
    TickRound(GameShell& shell, const TickVariant& variant, TickTally& tally, const WordBank& bank);

protected:
    static constexpr int kTiles = 4;

    /// Enters the screen anew; `tally` already names the round to come.
    virtual void nextRound() = 0;
    virtual void endGame() = 0;

    std::array<TickTile*, kTiles> tiles{};

private:
    void setWord(const WordBank& bank);
    void hideFigures();
    void startLimit();
    void countdown();
    void checkMe(TickTile& tile);
    void goCheck();
    void checkRes();
    void finishCheck();
    void addBonus();
    void enableNext();
    void addLivesBonus();
    void showCorrect();
    void goNext();

    void addPoints(Number points);
    void offerCorrect(bool offered);
    std::string verdict() const;
    bool plainPractice() const { return tally.practice && variant.plainPractice; }

    TickVariant variant;
    TickTally& tally;
    int limit;
    /// The number of tiles judged so far, and of those judged wrong.
    int checkNum = 0;
    int mistakes = 0;

    Stat& tf_limit = add<Stat>("tf_limit", hud::kMiddle, "SECONDS", std::to_string(limit));
    Stat& tf_score =
        add<Stat>("tf_score", hud::kRight, "SCORE", "", std::string(variant.scorePrefix));
    LifeRow& mcLives = add<LifeRow>("mcLives", hud::kLives, TickTally::kLives);
    TickInfo& info;
    Button& btnCheck;
    Button& btnCorrect;

    Timer tmLimit = timer(1s, [this] { countdown(); });
    Timer tmCheck = timer(250ms, [this] { checkRes(); });
    Timer tmBonus = timer(5ms, [this] { addBonus(); });
    Timer tmLives = timer(150ms, [this] { addLivesBonus(); });
};

}  // namespace brivomar
