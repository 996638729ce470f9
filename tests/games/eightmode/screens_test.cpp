/*
 * Follows the eight-mode game across its screens: the ticking mode, the end screen with its boards
 * and graph, the practice mix, a contest of several players, and the menu. Most tests go from the
 * menu through a mode to "over" and then compare the stored records, since the screens share that
 * store and a mode must not write into another's entries. Waits for the touch guard separate taps
 * that land on the same place on successive screens.
 */
#include <set>

#include "tests/games/eightmode/eight_mode_player.h"

namespace brivomar {
namespace {

using nlohmann::json;

TEST_F(EightModes, TickAndCheckLastsFifteenRounds) {
    startMode(8);
    playRounds(2, 1);
    playRounds(12);
    playRound();
    EXPECT_FALSE(shows("btnCorrect"));
    wait(1s);
    tap("btnCheck");
    // Two rounds with a mistake pay 75 each and thirteen clean ones 145 each, the last of them
    // finished by hand above; with the three amounts of 250 that makes 2785. The review then holds
    // four words for each of the fifteen rounds.
    expectBooked(8, 2 * 75 + 13 * 145 + 3 * 250);
    EXPECT_EQ(reviewedWords(), 60U);

    tap("btnAgain");
    EXPECT_EQ(text("tf_round"), "1/15");
    EXPECT_EQ(number("tf_score"), 0);
    EXPECT_TRUE(shows("mcLives.l4"));
}

TEST_F(EightModes, AfterPostingTheTotalTheGraphAndTheReplayKeepTheModePlayed) {
    startMode(3);
    wait(kQuizIntro);
    pickAnswer();
    tap("btnExit");
    tap("leader.btnClose2");
    EXPECT_TRUE(shows("mcRecord"));
    tap("btnSubmit");
    wait(TouchGuard::kWait);  // The new form's close comes up where the last one was.
    tap("leader.btnClose2");
    // The total's board was the last one open, yet the replay has to start mode 3 again and book
    // its score there.
    tap("btnAgain");
    wait(kQuizIntro);
    pickAnswer();
    tap("btnExit");
    tap("leader.btnClose2");
    EXPECT_FALSE(shows("mcRecord")) << "an equal score is no record";
    EXPECT_EQ(records()["progress3"], json({0, 100, 100}));

    tap("btnSubmit");
    wait(TouchGuard::kWait);
    tap("leader.btnClose2");
    tap("btnP");
    // Counts the games in progress3 without its leading 0, so [0, 100, 100] reads as two.
    EXPECT_EQ(text("tf_played"), "2x");
}

TEST_F(EightModes, ThePracticeMixDrawsFiveModesAndBooksNothing) {
    openGame(2);
    // Taken before the first run, so that whatever thirty practice games write shows up in the
    // comparison at the end.
    json expected = records();
    std::set<int> drawn;
    for (int run = 0; run < 30; ++run) {
        tap("btnType9");
        drawn.insert(state("rules"));
        EXPECT_EQ(state("rules.info"), 2);
        EXPECT_FALSE(shows("btnMulti"));
        wait(TouchGuard::kWait);  // START comes up where the mix was chosen.
        tap("btnStart");
        const std::string played = screen();
        // Long enough to run out a question's clock in a real game; here the first question must
        // still be waiting.
        wait(100s);
        EXPECT_FALSE(shows("tf_score") || shows("l0"));
        if (played == "g1") {
            EXPECT_EQ(text("tf_word"), "1/15");
            for (int question = 0; question < 15; ++question) {
                // The reverse of the condition in pickAnswer(), so this picks a wrong option
                // first. Fifteen such mistakes would end a real game long before its last
                // question.
                tap(options(state("mcTitle") == 1).front());
                pickAnswer();
                // The next question relabels the options under the finger.
                wait(TouchGuard::kWait);
            }
        } else if (played == "g2") {
            for (int word = 0; word < 15; ++word) {
                tap("mcReady");
                // A hint for each of the fifteen words, where a real game has three lives to pay
                // for them.
                tap("btnHint");
                wait(TouchGuard::kWait);  // READY comes back where it was tapped.
            }
        } else {
            playRounds(15, 1);
        }
        EXPECT_EQ(text("tf_score"), "-");
        EXPECT_FALSE(shows("leader") || pressable("btnP"));

        wait(TouchGuard::kWait);
        tap("btnAgain");
        EXPECT_EQ(screen(), played);
        tap("btnExit");
        wait(TouchGuard::kWait);
        tap("btnMenu");
        wait(TouchGuard::kWait);  // The mix comes up where MENU was.
    }
    // The set drops repeats and sorts, so the order of the draws does not matter, but all five
    // modes must have come up and no other.
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2, 4, 5, 8));
    // These two marks are the one change the runs may leave in the store.
    expected["btnNew"] = expected["btnNew3"] = 1;
    EXPECT_EQ(records(), expected);
    EXPECT_EQ(stored("brivomarsss")["score"], 0);

    // A real mode after the mix must have its lives back.
    startMode(1);
    EXPECT_TRUE(shows("l0"));
}

TEST_F(EightModes, ThreePlayersEachStartAfreshAndNothingIsBooked) {
    seedStore("names", R"({"customNames": ["ANN", "BOB", "CY"]})");
    seedStore("halbrechtspro", R"({"players": 1})");
    openGame(2);
    tap("btnType8");
    EXPECT_TRUE(shows("mcInfo"));
    tap("btnMulti");
    // Taken after the taps that set up the contest, so that a difference can come only from what
    // follows.
    const json before = records();
    tap("btnPlay");
    for (const int mistakes : {2, 0, 1}) {
        tap("btnReady");
        EXPECT_EQ(text("tf_round"), "1/15");
        EXPECT_TRUE(shows("mcLives.l4"));
        playRounds(1, mistakes);
        tap("btnExit");
        EXPECT_EQ(screen(), "multi");
    }
    // Ranked by score and not by turn: ANN plays first with two mistakes for 50, BOB makes none
    // for 145 and CY one for 75.
    EXPECT_EQ(text("info.tf_name"), "1. BOB\n2. CY\n3. ANN\n");
    EXPECT_EQ(text("info.tf_score"), "145\n75\n50\n");
    tap("btnClose2");
    EXPECT_EQ(records(), before);
    EXPECT_EQ(stored("brivomarsss")["score"], 0);

    // An ordinary game after the contest must be booked again, even with 0 points.
    startMode(1);
    tap("btnExit");
    expectBooked(1, 0);
}

// The seeded store lacks progress8, which has to be added as a fresh list while the entries
// already there stay as they are.
TEST_F(EightModes, AStoreWithoutTheLastModeKeepsItsRecords) {
    seedStore("halbrechtspro", R"({"g1": 7, "nick": "ANN", "progress1": [0, 7]})");
    openGame(2);
    EXPECT_EQ(records()["progress8"], json::parse("[0]"));
    EXPECT_EQ(records()["nick"], "ANN");
    EXPECT_EQ(text("btnType1.tf_b"), "YOUR BEST: 7");
    tap("p1");
    EXPECT_EQ(text("tf_played"), "1x");
}

TEST_F(EightModes, TheLongestWordsFitEveryMode) {
    // Every spelling has 14 letters, the wrong ones too, so each option is as wide as the right
    // word.
    const std::string rows =
        "accomplishment accomplishmant acomplishmment\n"
        "recommendation reccomendation recommendasion\n"
        "correspondence correspondance corespondensse\n"
        "overwhelmingly overwhellmingy overwelminglly\n";
    for (const char* bank : {"eightmode_pick.txt", "yesno.txt", "eightmode_tick.txt"}) {
        useBank(bank, rows);
    }
    for (int mode = 1; mode <= 8; ++mode) {
        startMode(mode);
        wait(1s);
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << "mode " << mode;
        tap("btnExit");
        tap("leader.btnClose2");
        tap("btnMenu");
    }
}

TEST_F(EightModes, ThePrivacyButtonOpensAndClosesItsPage) {
    openGame(2);
    tap("btnPrivacy");
    EXPECT_EQ(state("mcPrivacy"), 2);
    EXPECT_FALSE(pressable("btnType1"));
    tap("btnPrivacy");
    EXPECT_EQ(state("mcPrivacy"), 1);
    tap("p1");
    // An open progress page must block the button, as the open privacy page blocks the modes
    // above.
    EXPECT_FALSE(pressable("btnPrivacy"));
}

}  // namespace
}  // namespace brivomar
