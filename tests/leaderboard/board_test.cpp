/*
 * Checks the score board and its name form from the tap to the request and back to the rows on
 * screen, opened from the launcher and from a game. Some tests talk to a TestServer, others script
 * the reply through replyWith(). A request stays open until settle(), so what happens between a
 * tap and settle() tests a request under way. Where a new button appears under the last tap, the
 * test first waits TouchGuard::kWait, or the next tap would not count.
 */
#include "runtime/text.h"
#include "tests/support/player.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class Board : public Player {
protected:
    void openLauncherForm() {
        // A score of 150 over a best of 0 brings SUBMIT up, and consent 0 makes the first submit
        // ask. The record has to be there before start() reads it.
        seedStore("brivomarsss", R"({"nick":"GUEST","score":150,"best":0,"consent":0})");
        start();
        tap("btnSubmit");
    }

    // Deletes a letter per tap until the field is empty, so the form must be open with no consent
    // question over it: the question swallows these taps and the loop would not end.
    void rename(std::string_view name) {
        while (!text("tf_name").empty()) tap("leader.btnBack");
        type(name);
    }

    void replyWith(std::optional<std::string> body) {
        // The handler owns the body and returns a copy for every request, whatever its address,
        // until another call replaces it.
        network().reply = [body = std::move(body)](const HttpRequest&) { return body; };
    }

    /// Each row as "rank name score".
    Texts rows() {
        Texts result;
        for (const StageObject& each : listObjects(driver().stage())) {
            if (each.path.ends_with(".tf_id")) result.push_back(*each.node->shownText());
            if (each.path.find(".Entry") != std::string::npos &&
                (each.path.ends_with(".tf_nick") || each.path.ends_with(".tf_score"))) {
                // Appends to the row its tf_id began, so the stage must list a rank before its
                // name and score. The .Entry test above keeps out fields of the same name
                // elsewhere, such as the game's own tf_score.
                result.back() += ' ' + *each.node->shownText();
            }
        }
        return result;
    }
};

TEST_F(Board, ScoresGoFromAGameToTheRealServerAndSurviveARestart) {
    TestServer server;
    server.post("Zoe", 90000, 240, 2);
    // Puts a day between Zoe's score and Ann's: the first tab lists both, btn2 has Ann's alone and
    // btn3 has Zoe's alone.
    server.advanceClock(24h);
    useServer(server.address());

    openGame(1);
    tap("btn2");
    wait(frames(35));
    // Answers at least three words, then stops at the first rightly spelt one and leaves it
    // unanswered. A misspelt word takes two taps, NO and then the right one of two spellings.
    for (int word = 0; word < 3 || !isRightSpelling(text("mcGuess.tf_word")); ++word) {
        const std::string right = rightSpellingOf(text("mcGuess.tf_word"));
        tap(text("mcGuess.tf_word") == right ? "btnYes" : "btnNo");
        if (!shows("word2")) continue;
        wait(TouchGuard::kWait);  // The spellings come up where YES and NO were.
        tap(text("word2.tf") == right ? "word2" : "word3");
    }
    const std::string score = text("tf_score");
    tap("btnMenu");
    wait(400ms);
    rename("Ann7");
    tap("leader.btnSubmit");
    settle();
    EXPECT_THAT(rows(), ElementsAre("01. ZOE 90000", "02. ANN7 " + score));
    tap("leader.btn2");
    settle();
    EXPECT_THAT(rows(), ElementsAre("01. ANN7 " + score));
    tap("leader.btn3");
    settle();
    EXPECT_THAT(rows(), ElementsAre("01. ZOE 90000"));
    tap("leader.btnClose");

    // Each form's SUBMIT comes up where the last one's was just tapped, and so does the
    // launcher's, after Back, where the board's tabs were.
    tap("btnSubmit");
    wait(TouchGuard::kWait);
    tap("leader.btnSubmit");
    settle();
    EXPECT_THAT(rows(), ElementsAre("01. ANN7 " + score));
    key(Key::Back);

    wait(TouchGuard::kWait);
    tap("btnSubmit");
    wait(TouchGuard::kWait);
    tap("leader.btnSubmit");
    // The launcher asks for consent here although the game's two forms posted without a question,
    // and it sends its own name, GUEST, rather than the game's Ann7.
    tap("consent.btnYes");
    settle();
    EXPECT_THAT(rows(), ElementsAre("01. GUEST " + score));

    restart();
    EXPECT_EQ(text("tf_overall"), "OVERALL: " + score);
    EXPECT_FALSE(shows("btnSubmit"));
    openGame(1);
    EXPECT_FALSE(pressable("btnSubmit"));
    EXPECT_EQ(stored("corvinels")["nick"], "Ann7");
}

TEST_F(Board, APostGoesOnWhenItsPanelIsClosedAtOnce) {
    TestServer server;
    useServer(server.address());
    openLauncherForm();
    tap("leader.btnSubmit");
    tap("consent.btnYes");
    // Closes the panel before settle(), so the post is still open; asking the server itself shows
    // that it arrived.
    tap("btnClose2");
    settle();
    EXPECT_FALSE(shows("leader"));
    EXPECT_THAT(server.get("/loadAir.php?gameid=265&mod=1"), testing::HasSubstr("score0=150"));
}

TEST_F(Board, KeysWriteTheirLettersAndOnlyTwentyAreSent) {
    openLauncherForm();
    rename("a-é 1");
    for (int number = 1; number <= 27; ++number) tap(numbered("leader.btn", number));
    // Typing leaves a1, since the hyphen, the accented letter and the space are dropped, and the
    // 27 keys add 26 letters. Of these 28 characters the request carries the first 20, up to K,
    // while the store keeps them all.
    const std::string name = "a1QWERTYUIOPASDFGHJKLMNBVCXZ";
    EXPECT_EQ(text("tf_name"), name);

    tap("leader.btnSubmit");
    tap("consent.btnYes");
    EXPECT_EQ(network().requests.at(0).form,
              "nickname=" + name.substr(0, 20) + "&score=150&gameid=265&gameMode=1");
    EXPECT_EQ(stored("brivomarsss")["nick"], name);
}

TEST_F(Board, NothingIsSentOrEditedWhileConsentIsAsked) {
    openLauncherForm();
    tap("leader.btnSubmit");
    // Tries the form's own delete button, the keyboard's and a typed letter; the open question has
    // to stop all three.
    tap("leader.btnBack");
    key(Key::Backspace);
    type("X");
    EXPECT_EQ(text("tf_name"), "GUEST");
    tap("consent.btnNo");
    EXPECT_THAT(network().requests, IsEmpty());
    EXPECT_EQ(stored("brivomarsss")["consent"], 0);

    wait(TouchGuard::kWait);  // The question uncovered SUBMIT where it was just tapped.
    tap("leader.btnSubmit");
    tap("consent.btnYes");
    EXPECT_EQ(network().requests.size(), 1);
    EXPECT_EQ(stored("brivomarsss")["consent"], 1);
}

TEST_F(Board, ClosingItWhileConsentIsAskedAgreesToNothing) {
    openLauncherForm();
    tap("leader.btnSubmit");
    tap("btnClose2");
    EXPECT_FALSE(shows("leader"));
    EXPECT_THAT(network().requests, IsEmpty());
    EXPECT_EQ(stored("brivomarsss")["consent"], 0);
}

TEST_F(Board, SwallowsEveryTouchBeneathIt) {
    start();
    tap("btnRes");
    // x takes 0 and 479, and y runs from 0 to 17 * 47 = 799, so both edge columns are touched down
    // to the corners.
    for (int x = 0; x < 480; x += 479) {
        for (int y = 0; y < 800; y += 47) tapAt({x, y});
    }
    tap("g5");
    EXPECT_EQ(launcher(), "menu");
    EXPECT_TRUE(shows("leader"));
}

TEST_F(Board, ATabReplacesTheRequestUnderWayAndAFailureShows) {
    start();
    tap("btnRes");
    settle();
    EXPECT_EQ(state("mcLoading"), 2);

    replyWith("cant=1&nick0=old&score0=1");
    tap("leader.btn2");
    EXPECT_THAT(network().requests.back().address,
                EndsWith("loadAir.php?gameid=265&mod=1&datum=1"));
    replyWith("cant=1&nick0=new&score0=2");
    // No settle() since btn2, so its request is still open and must be dropped: OLD may not show
    // up in the rows.
    tap("leader.btn3");
    EXPECT_EQ(state("mcLoading"), 2);
    settle();
    EXPECT_THAT(rows(), ElementsAre("01. NEW 2"));
    EXPECT_FALSE(shows("mcLoading"));
    EXPECT_EQ(state("leader.btn3"), 1);
    EXPECT_EQ(state("leader.btn1"), 2);
}

TEST_F(Board, HostileRepliesGiveTheRowsThatMakeSense) {
    std::string flood = "cant=50000";
    // cant announces the number of rows. A negative or unreadable count gives none, a huge one
    // ends with the rows present, and a gap ends the list: with nick0 and nick2, one row shows.
    // The flood announces 50000, holds 40000 names and is cut at 500.
    for (int row = 0; row < 40000; ++row) flood += numbered("&nick", row) + "=x";
    const struct {
        std::string body;
        std::size_t rows;
        bool failed = false;
    } cases[]{
        {"", 0},
        {"cant=-4&nick0=a&score0=1", 0},
        {"cant=many&nick0=a&score0=1", 0},
        {"cant=99999999999999999999999&nick0=a&score0=1", 1},
        {"cant=3&nick0=a&score0=1&nick2=c&score2=3", 1},
        {"cant=1&nick0=%ff%c0%80%zz%&score0=%0a%00", 1},
        {"cant=1&score0=1&nick0=" + std::string(900000, 'w'), 1},
        {flood, 500},
        {"<html><body class=x>Log in first</body></html>", 0, true},
    };
    start();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.body.substr(0, 60));
        replyWith(each.body);
        tap("btnRes");
        settle();
        // Draws the table as well, so the long name and the odd bytes pass through the text
        // drawing too.
        shot(dataDir() / "table.png");
        EXPECT_EQ(rows().size(), each.rows);
        EXPECT_EQ(shows("mcLoading"), each.failed);
        key(Key::Back);
        wait(TouchGuard::kWait);  // The board uncovered SCORES where it was just tapped.
    }
}

}  // namespace
}  // namespace brivomar
