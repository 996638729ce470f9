#pragma once

#include "tools/random_player/session.h"
#include "tools/random_player/speller.h"

namespace brivomar {

/// Plays by turns like a champion, a learner and a cat on the screen. Of the controls it prefers
/// those that it has touched least, which takes it into every corner.
class RandomPlayer {
public:
    enum class Luck {
        /// Flushes work and replies come at once.
        Good,
        /// Flushes fail, replies come late, broken or never, and the app is ended at any moment.
        Bad,
    };

    RandomPlayer(Session& session, std::uint64_t seed, Luck luck)
        : session(session), random(seed), luck(luck) {}

    /// Does one thing, of one or a few commands. Throws `Fault`.
    void act();

private:
    bool chance(int percent) { return random.below(100) < percent; }
    void trimName();
    void changeMood();
    bool playWell();
    void fiddle();
    void touchControl();
    void drag();
    void type();
    void typeTenWords();
    void pause();
    void pressKey();
    void stepOut();
    void goHome();
    void answerRequest();
    void makeTrouble();

    Session& session;
    Random random;
    Luck luck;
    Speller speller;
    /// How many in a hundred actions are good play, and for how many more actions.
    int skill = 0;
    int moodLeft = 0;
    Millis waitedForQuestion{0};
    /// By place and path.
    std::map<std::string, int> touches;
};

}  // namespace brivomar
