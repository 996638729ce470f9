/*
 * Plays the app from outside, with taps, keys and waits, and checks which screen is up, what
 * reaches the store and which sounds come. The launcher keeps its record under brivomarsss and the
 * first game keeps its own under corvinels, so points won there have to arrive in both. Time moves
 * by wait(), which lets a check fall just before and just after a change.
 */
#include "tests/support/player.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Launcher = Player;

TEST_F(Launcher, FirstStartWritesDefaultsAndNothingSkipsTheIntro) {
    wait(100ms);
    key(Key::Back);
    tapAt({240, 400});
    // With the 100 ms above, this stops 1 ms short of 105 frames, and the wait(1ms) below reaches
    // the menu.
    wait(frames(105) - 101ms);
    EXPECT_EQ(launcher(), "");
    EXPECT_FALSE(exited());

    wait(1ms);
    EXPECT_EQ(launcher(), "menu");
    EXPECT_EQ(text("tf_overall"), "OVERALL: 0");
    EXPECT_FALSE(shows("btnSubmit"));
    EXPECT_FALSE(shows("btnRate"));
    EXPECT_EQ(stored("brivomarsss"),
              json::parse(R"({"nick":"GUEST","score":0,"best":0,"consent":0,"rated":0})"));
}

TEST_F(Launcher, BackClosesTheBoardThenLeavesTheGameThenEndsTheApp) {
    start();
    tap("btnRes");
    key(Key::Menu);
    key(Key::Search);
    EXPECT_TRUE(shows("leader"));
    key(Key::Back);
    EXPECT_FALSE(shows("leader"));

    openGame(1);
    tap("btnRes");
    key(Key::Back);  // A game's own board does not hold Back up.
    EXPECT_EQ(launcher(), "menu");
    EXPECT_EQ(moduleName(), "");
    EXPECT_FALSE(exited());

    key(Key::Back);
    EXPECT_TRUE(exited());
}

TEST_F(Launcher, AGameLoadsOnALaterFrameAndALoadCanBeAbandoned) {
    start();
    tap("g1");
    EXPECT_EQ(launcher(), "game");
    EXPECT_EQ(moduleName(), "");
    key(Key::Back);
    // Gives a load that Back had not dropped the time to finish, so the null record below shows
    // that the game did not run.
    wait(1s);
    EXPECT_EQ(launcher(), "menu");
    EXPECT_TRUE(stored("corvinels").is_null());
}

TEST_F(Launcher, AGameWithABrokenBankStaysEmptyAndBackLeadsOn) {
    useBank("yesno.txt", "# fine\nbecause becuase becose\nfri3nd freind frend\n");
    openGame(1);
    EXPECT_EQ(launcher(), "game");
    EXPECT_EQ(screen(), "");
    EXPECT_THAT(traces(), Contains(HasSubstr("yesno.txt:3")));
    key(Key::Back);
    EXPECT_EQ(launcher(), "menu");
}

TEST_F(Launcher, AsksForARatingWithANewBestUntilItIsGiven) {
    seedStore("brivomarsss", R"({"nick":"ANN","score":150,"best":0,"consent":1,"rated":0})");
    start();
    tap("btnSubmit");
    tap("leader.btnSubmit");
    tap("btnClose2");
    EXPECT_FALSE(shows("btnSubmit"));
    tap("btnRate");
    EXPECT_FALSE(shows("btnRate"));
    EXPECT_THAT(opened(), ElementsAre(HasSubstr("/store/apps/details?id=")));

    json store = stored("brivomarsss");
    EXPECT_EQ(store["rated"], 1);
    // 900 is above the best already submitted, so SUBMIT returns, while rated 1 keeps the rating
    // button away.
    store["score"] = 900;
    seedStore("brivomarsss", store.dump());
    restart();
    EXPECT_TRUE(shows("btnSubmit"));
    EXPECT_FALSE(shows("btnRate"));
}

TEST_F(Launcher, TheBackgroundIsSilentAndEveryReturnBringsSoundBack) {
    openGame(1);
    tap("btnMute");
    background();
    foreground();
    EXPECT_EQ(alpha("btnMute"), 0.3);
    tap("btn2");
    EXPECT_THAT(sounds(), ElementsAre("clickSound"));

    background();
    // A second background() with no foreground() between them must not bring the sound back.
    background();
    tap("btnMenu");
    EXPECT_THAT(sounds(), IsEmpty());
}

TEST_F(Launcher, ScoresWhoseFlushFailedAreKeptByTheNextOne) {
    const auto winAWord = [this] {
        openGame(1);
        tap("btn2");
        wait(frames(35));
        // A misspelt word is given up by leaving the round and starting another, so that YES below
        // is the right answer and earns 500 points.
        while (!isRightSpelling(text("mcGuess.tf_word"))) {
            tap("btnMenu");
            tap("btnClose2");
            tap("btnAgain");
            wait(frames(35));
        }
        tap("btnYes");
        tap("btnMenu");
        key(Key::Back);
    };
    start();
    failFlushes();
    winAWord();
    EXPECT_EQ(text("tf_overall"), "OVERALL: 500");
    EXPECT_EQ(stored("brivomarsss")["score"], 0);

    // The first 500 points were shown but not stored; this flush has to write 500 + 500 = 1000 to
    // both records.
    failFlushes(false);
    winAWord();
    EXPECT_EQ(stored("brivomarsss")["score"], 1000);
    EXPECT_EQ(stored("corvinels")["score"], 1000);
}

}  // namespace
}  // namespace brivomar
