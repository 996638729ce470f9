/*
 * Sends the driver's text commands to a running app and checks the JSON answers. The fixture lays
 * a board over the app; its buttons, timers and requests write to one list, heard, whose order
 * shows what a command set off. The last test instead runs the driver program as a process of its
 * own, with its commands on standard input.
 */
#include "tools/driver/protocol.h"

#include <cstdlib>

#include "backends/desktop/files.h"
#include "runtime/text.h"
#include "runtime/text_field.h"
#include "tests/support/player.h"
#include "tools/driver/scratch_dir.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::ElementsAre;

// Starts at 1, so On is the 2 that the object list gives as the panel's state.
enum class Lamp { Off = 1, On };

/// Lies over the app, so that the tests do not depend on the app's own screens.
class Board : public Node {
public:
    // Blocking keeps touches that miss the board's buttons from reaching the app's screens below.
    explicit Board(Node& parent) : Node(parent, "board") { blockTouches(); }

    // Adds a button that writes its words to heard, followed by "down" when pressed and "up" when
    // released.
    Node& button(Node& parent, const std::string& name, Rect box, const std::string& says) {
        Node& added = parent.add<Node>(name, box);
        added.onPress([this, says] { heard.push_back(says + " down"); });
        added.onRelease([this, says] { heard.push_back(says + " up"); });
        return added;
    }

    using Node::after;

    Request fetch = request();
    std::vector<std::string> heard;
};

class Protocol : public Player {
protected:
    // Parsing throws on an answer that is not valid JSON, so each call checks that as well.
    json ask(std::string_view line) { return json::parse(answerCommand(driver(), line)); }

    // Runs before each test's body. The app must have started before the board is added, or the
    // board would not lie on top. The answer to "wait 0" takes the events of the start with it, so
    // later answers hold the test's own.
    Board& board = [this]() -> Board& {
        start();
        ask("wait 0");
        return driver().stage().root().add<Board>();
    }();
};

TEST_F(Protocol, ListsWhatShowsBottomToTop) {
    Node& panel = board.add<Node>("panel", Rect(100, 200, 200, 200));
    panel.setAlpha(0.5);
    panel.setState(Lamp::On);
    // Without a name it adds no part to the paths below it, but its offset still counts: btnYes
    // lands at 100 + 10 = 110 across and 200 + 10 = 210 down.
    Node& unnamed = panel.add<Node>("", Rect(10, 10, 100, 100));
    // Alphas multiply down the tree: 0.5 of the panel's 0.5 is listed as 0.25.
    board.button(unnamed, "btnYes", {0, 0, 50, 60.5}, "").setAlpha(0.5);
    board.button(panel, "covered", {100, 100, 50, 50}, "");
    // Covers the button before it exactly and blocks touches, which makes that button not
    // pressable. The stray byte is not valid UTF-8 and must come out as U+FFFD.
    panel.add<TextField>("word", Rect(100, 100, 50, 50), TextStyle(), "A\xFF").blockTouches();
    Node& off = panel.add<Node>("off");
    // The panel's state is On, so neither this node nor its child may be listed.
    off.onlyIn(Lamp::Off);
    off.add<Node>("inOff");

    const json objects = ask("objects")["objects"];
    // The app's own objects lie lower and come first, so only the last four are compared.
    EXPECT_EQ(json(objects.end() - 4, objects.end()), R"([
        {"path": "board.panel", "box": [100, 200, 200, 200], "alpha": 0.5, "pressable": false,
         "state": 2},
        {"path": "board.panel.btnYes", "box": [110, 210, 50, 60.5], "alpha": 0.25,
         "pressable": true},
        {"path": "board.panel.covered", "box": [200, 300, 50, 50], "alpha": 0.5,
         "pressable": false},
        {"path": "board.panel.word", "box": [200, 300, 50, 50], "alpha": 0.5, "pressable": false,
         "text": "A\uFFFD"}])"_json);
}

TEST_F(Protocol, TouchesTheTopmostMatchThroughTheHitTest) {
    board.button(board.add<Node>("lower"), "btnYes", {0, 0, 50, 50}, "lower");
    // Added after the lower one, so it is the topmost match for a bare btnYes.
    board.button(board.add<Node>("upper"), "btnYes", {100, 0, 50, 50}, "upper");
    board.button(board, "hidden", {200, 0, 50, 50}, "hidden");
    // Lies exactly over the hidden button, so touches meant for that one are heard here.
    board.button(board, "lid", {200, 0, 50, 50}, "lid");
    // A finger that goes down beside another leaves it down, to lift on its own.
    for (const char* line :
         {"tap btnYes", "press lower.btnYes", "up 10 10.5", "down 210 10", "release board.hidden\r",
          "down 10 10 3", "down 210 10", "up 210 10 0", "up 10 10 3"}) {
        EXPECT_EQ(ask(line)["ok"], true) << line;
    }
    EXPECT_THAT(board.heard,
                ElementsAre("upper down", "upper up", "lower down", "lower up", "lid down",
                            "lid up", "lower down", "lid down", "lid up", "lower up"));
}

TEST_F(Protocol, RefusesWhatCannotBeDone) {
    board.button(board.add<Node>("lower"), "btnYes", {0, 0, 50, 50}, "");
    const std::string shot = "shot " + (dataDir() / "shot.png").string();
    // Refused waits must not move the clock either, which the last line checks.
    const Millis before = driver().stage().now();
    for (const std::string& line :
         Texts{"", "dance", "\xFF", "wait", "wait -1", "wait 5x", "wait 99999999999999", "wait 1 2",
               "tap Yes", "tap er.btnYes", "down 1", "down nan 1", "up 1 1e999", "key enter",
               shot + " 0", shot + " 1000", shot + "/no/folder.png"}) {
        // Each line is unknown, malformed, out of range or without a target. "Yes" and "er.btnYes"
        // match nothing because a name has to fit whole parts of a path.
        const json answer = ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
        EXPECT_EQ(answer["launcher"], "menu") << line;
    }
    EXPECT_EQ(driver().stage().now(), before);
}

TEST_F(Protocol, ReportsEachEventOnce) {
    System& system = driver().stage().platform.system;
    driver().device().play({.name = "endSound", .volume = 3});
    system.open("https://example.com/");
    system.share("Title", "Message");
    system.exit();
    EXPECT_EQ(ask("wait 0")["events"], R"([
        {"sound": "endSound", "volume": 3}, {"open": "https://example.com/"},
        {"share": {"title": "Title", "message": "Message"}}, {"exit": true}])"_json);
    // The answer before has used the events up.
    EXPECT_EQ(ask("wait 0")["events"], json::array());
}

TEST_F(Protocol, OnlyWaitMovesTimeAndOnlySettleDelivers) {
    // Answers each request with its own address, so heard shows which one came back.
    network().reply = [](const HttpRequest& request) { return request.address; };
    const auto hear = [this](const auto& body) { board.heard.push_back(body.value_or("")); };
    board.fetch.get("first", [&](const auto& body) {
        hear(body);
        // Asked for while the first answer is being delivered; the same settle must deliver this
        // one too.
        board.fetch.get("second", hear);
    });
    board.after(1s, [this] { board.heard.emplace_back("early"); });
    // Due one millisecond after the long wait ends. It stays unheard through settle and comes with
    // "wait 1", which shows that settle moves no time.
    board.after(5001ms, [this] { board.heard.emplace_back("late"); });
    ask("wait 5000");
    EXPECT_THAT(board.heard, ElementsAre("early"));
    ask("settle");
    EXPECT_THAT(board.heard, ElementsAre("early", "first", "second"));
    ask("wait 1");
    EXPECT_EQ(board.heard.back(), "late");
}

TEST_F(Protocol, EndsARequestOnceWithAnyBytesOrAsFailed) {
    const auto fetch = [this] {
        board.fetch.get(
            "page", [this](const auto& body) { board.heard.push_back(body.value_or("failed")); });
        return network().requests.back().id;
    };
    // The length is given because the text holds a zero byte. The backslash followed by digits
    // must arrive as it is and not be read as an escape.
    const std::string bytes("a b\\20\n\0\xFF", 9);
    ask(replyCommand(fetch(), bytes));
    ask(replyCommand(fetch(), ""));
    const std::string last = std::to_string(fetch());
    // An escape cut short is refused and leaves the request open, so the next command can still
    // end it.
    EXPECT_EQ(ask("reply " + last + " cut\\2")["ok"], false);
    ask("fail " + last);
    ask("settle");
    EXPECT_THAT(board.heard, ElementsAre(bytes, "", "failed"));
}

TEST(DriveProgram, AnswersEveryLineAndEndsWithItsInput) {
    const ScratchDir scratch;
    // The input has no line end after its last command, which must be answered all the same.
    const std::string command = "cd " + scratch.path().string() +
                                " && printf 'wait 1750\\ndance\\nshot menu.png 0.5' | "
                                "'" BRIVOMAR_DRIVE "' --data-dir data --seed 7 >answers";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string output = readFile(scratch.path() / "answers").value_or("");
    const auto lines = split(output, '\n');
    // Three answers, and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(json::parse(lines[0])["launcher"], "menu");
    EXPECT_EQ(json::parse(lines[1])["ok"], false);
    // A PNG header gives width and height after IHDR, high byte first: 0xF0 is 240 and 0x190 is
    // 400, half of the stage's 480 by 800.
    const std::string_view sizeInHeader("IHDR\0\0\0\xF0\0\0\x01\x90", 12);
    EXPECT_NE(readFile(scratch.path() / "menu.png").value_or("").find(sizeInHeader),
              std::string::npos);
}

}  // namespace
}  // namespace brivomar
