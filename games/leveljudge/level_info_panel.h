#pragma once

#include "games/leveljudge/level_judge_game.h"
#include "ui/notes.h"

namespace brivomar::leveljudge {

/// The level panel `mcInfo`: what the word card shows before a level and after it is won.
class LevelInfoPanel : public Node {
public:
    enum class Page { Rest = 1, Complete, Preload };

    /// Starts on its get-ready bar; when that is full it rests and calls `initGame`.
    LevelInfoPanel(Node& parent, LevelJudgeGame& game, Rect card, Action initGame);

    /// Shows the level as won, as yet without a way on.
    void complete() { setState(Page::Complete); }
    /// Count points into the two bonuses on show.
    void addTimeBonus(int points) { timeBonus.add(points); }
    void addHeartBonus(int points) { heartBonus.add(points); }
    /// Offers the next level and a post of the score so far.
    void offerNext() { offers.show(); }

private:
    struct Tally {
        void add(int points);

        Stat& figure;
        int sum = 0;
    };

    void addPreload(Rect card, Action initGame);
    void addOffers(Rect card);
    /// Opens the board with the score so far, once for each level won.
    void submitScore(Node& btnSubmit);

    LevelJudgeGame& game;
    Node& won = add<Node>("");
    Node& offers = won.add<Node>("");
    Tally timeBonus;
    Tally heartBonus;
};

}  // namespace brivomar::leveljudge
