#include "tools/random_player/tour.h"

#include "tools/random_player/random_player.h"

namespace brivomar {

void tour(Session& session, const Action& visit) {
    // Enough to find every screen and panel, if not every panel over every screen.
    constexpr int kActions = 60'000;
    RandomPlayer player(session, kTourSeed, RandomPlayer::Luck::Good);
    for (int done = 0; done < kActions; ++done) {
        player.act();
        visit();
    }
}

}  // namespace brivomar
