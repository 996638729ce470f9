// What all games carry, and how each one's copy differs.

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::ElementsAreArray;
using testing::IsEmpty;

// One row of expected values, which runs through each EveryModule test. The rows of kModules fill
// it by position, so a field added or moved here has to be matched in every row; two neighbours of
// one type, such as gameID and mode, would swap without a complaint from the compiler.
struct Module {
    /// 0 is the launcher.
    int game;
    // The key under which the tests seed and read back the module's saved JSON.
    const char* store;
    /// The store after the first start, less the name, which is "GUEST" in all.
    const char* firstRun;
    /// "" where the module keeps no total.
    std::string totalKey;

    // Sent as "gameid" both with the post and in the address that loads the table.
    int gameID;
    // Sent as "gameMode" with the post but as "mod" when the table is loaded.
    int mode;
    bool asksConsent;
    // The text field inside "leader" that reports a failed post; "" skips that check.
    std::string failureField;
    const char* failureText;
    // What the name field holds after submitting it empty; "" means that it stays empty.
    const char* emptyNameBecomes;
    // Measured against 0.85, at which the form is as wide as the stage; 0.83 makes it 0.83 / 0.85,
    // or about 97.6 % of that width.
    double scale;
    double left;
    // How the table spells the "anna" of the canned reply, which shows whether the module turns
    // names into capitals.
    const char* nameShown;
    // How many pixels less than its own height a row lies below the one before.
    double rowOverlap;
    /// Heard on opening the form and on closing it.
    std::vector<std::string> clicks;
};

/// Names the test cases.
std::ostream& operator<<(std::ostream& out, const Module& module) {
    // GoogleTest prints a parameter through this operator, so a failure names the store instead of
    // dumping the struct's bytes.
    return out << module.store;
}

constexpr const char* kFailed = "CONNECTION FAILED";
constexpr const char* kClick = "clickSound";

// clang-format off
const Module kModules[]{
    {0, "brivomarsss", R"({"score":0,"best":0,"consent":0,"rated":0})",
     "score", 265, 1,   true,  "tf",       kFailed, "GUEST", 0.85, 0,  "ANNA", 0, {}},
    {1, "corvinels", R"({"score":0,"best":0,"consent":0,"progress2":[0],"g":0})",
     "score", 240, 100, false, "tf_info",  kFailed, "GUEST", 0.85, 0,  "ANNA", 0, {}},
    {2, "halbrechtspro", R"({"score":0,"best":0,"consent":0,"newLives":0,"btnNew":0,"btnNew3":0,
        "dontshowLives":0,"g1":0,"g2":0,"g3":0,"g4":0,"g5":0,"g6":0,"g7":0,"g8":0,
        "e1":0,"e2":0,"e3":0,"e4":0,"e5":0,"e6":0,"e7":0,"e8":0,"progress1":[0],"progress2":[0],
        "progress3":[0],"progress4":[0],"progress5":[0],"progress6":[0],"progress7":[0],
        "progress8":[0]})",
     "score", 256, 100, true,  "tf",       kFailed, "GUEST", 0.85, 0,  "ANNA", 0, {kClick}},
    {3, "nodwyre", R"({"total":0,"best":0,"keyboard":1,"savedWords":[],"g1":0,"g2":0,"g3":0,"g4":0,
        "g5":0,"g6":0,"progress1":[0],"progress2":[0],"progress3":[0],"progress4":[0],
        "progress5":[0],"progress6":[0],"progress7":[0]})",
     "total", 218, 100, false, "TF",       kFailed, "",      0.85, -5, "ANNA", 0, {kClick, kClick}},
    {4, "harluvex", R"({"score":0,"best":0,"progress1":[0],"g1":0,"extraLives":0})",
     "score", 244, 100, false, "tf_info",  kFailed, "",      0.85, -5, "ANNA", 0, {kClick}},
    {5, "omblecrest", R"({"score":0,"best":0,"progress1":[0],"g1":0,"consent":0})",
     "score", 202, 100, false, "tf_info",  kFailed, "GUEST", 0.85, -5, "ANNA", 0, {kClick}},
    {6, "fennimax", R"({"total":0,"best":0,"g1":0,"g2":0,"progress1":[0],"progress2":[0]})",
     "total", 220, 100, false, "tf_error", "ERROR", "",      0.85, -5, "ANNA", 1, {kClick, kClick}},
    {7, "gravolet", R"({"bcc":2,"score":0,"best":0,"progress1":[0],"g1":0,"consent":0,
        "lastlevel":1,"lastscore":0})",
     "",      268, 1,   true,  "tf_info",  kFailed, "GUEST", 0.85, -5, "ANNA", 0, {}},
    {8, "yurtamblessssS", R"({"score":0,"best":0,"extraLives":0,"g1":0,"g2":0,"g3":0,
        "progress1":[0],"progress2":[0],"progress3":[0]})",
     "score", 211, 100, false, "",         "",      "",      0.83, 0,  "anna", 0, {}},
};
// clang-format on

class EveryModule : public Player, public testing::WithParamInterface<Module> {
protected:
    void enter() { GetParam().game == 0 ? start() : openGame(GetParam().game); }

    // Adds the name that the rows leave out. Comparing parsed JSON makes the order of keys and the
    // line breaks in the rows irrelevant.
    static json firstRun() {
        json store = json::parse(GetParam().firstRun);
        store["nick"] = "GUEST";
        return store;
    }

    /// Opens the form for a total of 480 or, where there is no total, for a game that scored 0.
    void openForm() {
        const Module& module = GetParam();
        json store = firstRun();
        // The total has to be in the store before the module starts. "best" stays 0 here, so a 480
        // found there later was written during the test.
        if (!module.totalKey.empty()) store[module.totalKey] = 480;
        seedStore(module.store, store.dump());
        enter();
        if (module.totalKey.empty()) {
            tap("btnStart");
            // The how-to takes a tap anywhere, and came up under this one.
            wait(TouchGuard::kWait);
            tapAt(kStage.centre());
            tap("btnOver");
        } else {
            tap("btnSubmit");
        }
    }

    // ASSERT_EQ leaves this method alone, not the test that called it, so the caller carries on
    // after a wrong consent state.
    void send() {
        tap("leader.btnSubmit");
        ASSERT_EQ(shows("consent"), GetParam().asksConsent);
        if (GetParam().asksConsent) tap("consent.btnYes");
        settle();
    }
};

TEST_P(EveryModule, StartsWithItsDefaultsAlsoFromADamagedStore) {
    // The text breaks off inside a key and can't be parsed. Even the readable "ANN" must give way
    // to the default "GUEST".
    seedStore(GetParam().store, R"({"nick":"ANN","sco)");
    enter();
    json store = stored(GetParam().store);
    // The rows don't list this key, so it would spoil the comparison; erasing a key that is absent
    // does nothing.
    store.erase("players");
    EXPECT_EQ(store, firstRun());
}

TEST_P(EveryModule, TheBoardHandlesAnEmptyNameAndAFailedPostInItsOwnWay) {
    const Module& module = GetParam();
    openForm();
    EXPECT_EQ(box("leader").x, module.left);
    EXPECT_NEAR(box("leader").width, kStage.width * module.scale / 0.85, 0.01);
    EXPECT_EQ(shows("leader.btnShare"), module.game == 0);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    while (!text("tf_name").empty()) tap("leader.btnBack");
    // An empty name sends nothing, even where the press fills in "GUEST"; posting takes another
    // press.
    tap("leader.btnSubmit");
    EXPECT_EQ(text("tf_name"), module.emptyNameBecomes);
    EXPECT_THAT(network().requests, IsEmpty());

    type("x1");
    send();
    const bool isTotal = !module.totalKey.empty();
    // The name is read back from the field because "x1" may follow a filled-in "GUEST". For game 3
    // the rest is "&score=480&gameid=218&gameMode=100".
    EXPECT_EQ(network().requests.at(0).form,
              "nickname=" + text("tf_name") + numbered("&score=", isTotal ? 480 : 0) +
                  numbered("&gameid=", module.gameID) + numbered("&gameMode=", module.mode));
    EXPECT_FALSE(shows("leader.btnSubmit"));
    if (!module.failureField.empty()) {
        EXPECT_EQ(text("leader." + module.failureField), module.failureText);
    }
    // The best score is kept although the post failed.
    EXPECT_EQ(stored(module.store)["best"], isTotal ? 480 : 0);

    tap("leader.btnClose2");
    EXPECT_FALSE(pressable("btnSubmit"));
    // Compares the full list in order, so a surplus sound fails the test just as a missing one
    // does.
    EXPECT_THAT(sounds(), ElementsAreArray(module.clicks));
}

TEST_P(EveryModule, TheBoardShowsItsTableAfterAPost) {
    const Module& module = GetParam();
    // One reply serves every request, so the post succeeds and the table then gets two entries
    // from the same text.
    network().reply = [](const HttpRequest&) {
        return "cant=2&nick0=b&score0=9&nick1=anna&score1=7";
    };
    openForm();
    send();
    // The table is asked for after the post, hence the last request.
    EXPECT_THAT(network().requests.back().address,
                testing::EndsWith(numbered("loadAir.php?gameid=", module.gameID) +
                                  numbered("&mod=", module.mode)));
    EXPECT_EQ(text("tf_nick"), module.nameShown);
    const Rect second = box(module.game == 0 ? "EntryMain" : "Entry");
    EXPECT_NEAR(second.y - box("leader.holder").y, second.height - module.rowOverlap, 0.01);
}

INSTANTIATE_TEST_SUITE_P(All, EveryModule, testing::ValuesIn(kModules));

using Mute = Player;

// Mutes game 1, leaves it and opens another. Sound and button are checked apart because they can
// disagree: game 5 is silent while its button has full alpha.
TEST_F(Mute, OutlivesItsGameAndTheNextOneMakesOfItWhatItWill) {
    const struct {
        int game;
        const char* wayToButton;
        const char* button;
        double alpha;
        bool audible;
    } cases[]{
        {1, "", "btnMute", 0.3, false}, {2, "btnType1", "btnMute3", 1, true},
        {3, "", "btnMute", 0.3, false}, {4, "btnStart", "btnMute", 1, false},
        {5, "", "btnMute", 1, false},   {6, "", "btnMute", 1, true},
        {7, "", "btnMute", 0.5, false}, {8, "btn1", "btnMute", 1, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.game);
        // Without a fresh start the mute of the previous case would carry over.
        restart();
        openGame(1);
        tap("btnMute");
        key(Key::Back);
        openGame(each.game);
        // Games 2, 4 and 8 need a tap to reach the screen with the button.
        if (*each.wayToButton != '\0') tap(each.wayToButton);
        EXPECT_EQ(alpha(each.button), each.alpha);
        EXPECT_EQ(driver().device().masterVolume() > 0, each.audible);
    }
}

TEST_F(Mute, ASoundlessBackgroundSurvivesAChangeOfScreen) {
    openGame(6);
    tap("btnStart2");
    tap("btnGo");
    // Empties the record of what was heard so far, so that the last check covers the time in the
    // background alone.
    sounds();
    background();
    // Has to be long enough for the game to reach "over" while in the background.
    wait(122s);
    EXPECT_EQ(screen(), "over");
    EXPECT_THAT(sounds(), IsEmpty());
}

}  // namespace
}  // namespace brivomar
