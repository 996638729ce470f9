#include "runtime/document.h"
#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

constexpr Rect kLeft{0, 0, 100, 100};
constexpr Rect kRight{200, 0, 100, 100};
constexpr Point kNowhere{400, 700};

class TouchTest : public StageTest {
protected:
    Node& addButton(Node& parent, const std::string& name, Rect box) {
        Node& button = parent.add<Node>(name, box);
        button.onPress(note("press " + name));
        button.onRelease(note("release " + name));
        return button;
    }
};

TEST_F(TouchTest, AReleaseCountsOnlyOnTheNodeThatTookThePressOfThatFinger) {
    const Node& left = addButton(root, "left", kLeft);
    addButton(root, "right", kRight);

    stage.pointerDown(kLeft.centre());
    stage.pointerUp(kRight.centre());
    stage.pointerDown(kNowhere);
    stage.pointerUp(kLeft.centre());
    EXPECT_EQ(taken(), Log{"press left"});

    stage.pointerDown(kLeft.centre(), 1);
    stage.pointerDown(kRight.centre(), 2);
    stage.pointerUp(kRight.centre(), 2);
    EXPECT_TRUE(left.held());
    stage.pointerCancel(1);
    EXPECT_FALSE(left.held());
    stage.pointerUp(kLeft.centre(), 1);
    EXPECT_EQ(taken(), (Log{"press left", "press right", "release right"}));
}

TEST_F(TouchTest, ATouchGoesToTheTopmostNodeThatShowsAndStopsAtOneThatBlocks) {
    enum class Side { Front = 1, Back };
    Node& under = addButton(root, "under", kLeft);
    Node& clip = root.add<Node>("clip");
    clip.setState(Side::Front);
    Node& over = addButton(clip, "over", kLeft);
    over.onlyIn(Side::Front);
    const auto hit = [this] { return stage.nodeAt(kLeft.centre()); };
    EXPECT_EQ(hit(), &over);

    clip.setState(Side::Back);
    EXPECT_EQ(hit(), &under);
    clip.setState(Side::Front);
    clip.setAlpha(0);
    EXPECT_EQ(hit(), &under);
    clip.setAlpha(1);
    clip.sendToBack();
    EXPECT_EQ(hit(), &under);

    under.setEnabled(false);
    tap(kLeft.centre());
    under.setEnabled(true);
    root.add<Node>("cover").blockTouches();
    tap(kLeft.centre());
    EXPECT_EQ(taken(), Log{});
}

TEST_F(TouchTest, TouchesFollowScaleAndClipping) {
    Node& panel = root.add<Node>("panel", Rect{100, 100, 200, 200});
    const Node& button = addButton(panel, "button", {100, 100, 200, 50});
    panel.setScale(0.5, {100, 100});
    EXPECT_EQ(button.boxOnStage(), (Rect{200, 200, 100, 25}));
    EXPECT_EQ(stage.nodeAt({290, 210}), &button);
    EXPECT_EQ(stage.nodeAt({210, 230}), nullptr);

    panel.clipChildren();
    EXPECT_EQ(stage.nodeAt({290, 210}), nullptr);
    EXPECT_EQ(stage.nodeAt({240, 210}), &button);
}

TEST_F(TouchTest, StageWideListenersHearEveryTouchAfterItsTargetWhileTheyShow) {
    addButton(root, "left", kLeft);
    Node& listener = root.add<Node>("listener");
    listener.onStagePress([this](const Node* target) {
        log.push_back("heard " + (target != nullptr ? target->name() : "nothing"));
    });
    listener.onStageRelease(note("heard release"));

    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press left", "heard left", "release left", "heard release"}));
    tap(kNowhere);
    EXPECT_EQ(taken(), (Log{"heard nothing", "heard release"}));

    tap({-1, 0});
    listener.hide();
    tap(kNowhere);
    EXPECT_EQ(taken(), Log{});
}

/// Logs all that it hears, and leaves for the next of its kind when its button is pressed.
class Page : public Screen {
public:
    Page(Document& document, const Node::StageHandler& heard, int number)
        : Screen(document, numbered("page", number)) {
        onStagePress(heard);
        onStageRelease(heard);
        button.onRelease([this, heard] { heard(&button); });
        button.onPress([this, &document, heard, number] {
            gotoScreen<Page>(document, heard, number + 1);
            button.bringToFront();  // The screen that was left is still whole.
            bringToFront();
        });
    }

private:
    Node& button = add<Node>("button", kLeft);
};

TEST_F(TouchTest, OneTouchIsHandledByOneScreen) {
    auto& document = root.add<Document>("document");
    gotoScreen<Page>(document, note("heard"), 1);

    tap(kLeft.centre());
    EXPECT_EQ(document.currentLabel(), "page2");
    EXPECT_EQ(document.children().size(), 1U);
    EXPECT_EQ(taken(), Log{});

    tap(kNowhere);
    EXPECT_EQ(taken(), (Log{"heard", "heard"}));
}

TEST_F(TouchTest, AHandlerMayReplaceItself) {
    Node& button = root.add<Node>("button", kLeft);
    button.onPress([this, &button, entry = std::string(100, 'x')] {
        button.onPress(note("second"));
        log.push_back(entry.substr(0, 1));
    });
    tap(kLeft.centre());
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"x", "second"}));
}

}  // namespace
}  // namespace brivomar
