#include "runtime/document.h"
#include "runtime/text_field.h"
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

/// Lets a test change what a node shows, as a widget does.
class Widget : public Node {
public:
    using Node::contentChanged;
    using Node::Node;
};

/// A drifting second tap, a few units from the first.
constexpr Point kDrift{15, 12};

TEST_F(TouchTest, WhatComesUpOrChangesNearAFingerTakesNothingUntilItHasRested) {
    struct Change {
        const char* name;
        /// Sets the room up, with a node at kLeft that hands its presses to `pressed`, at the
        /// latest once the change is made; answers the change.
        std::function<Action(Node& room, const Action& pressed)> prepare;
        bool shuts = true;
    };
    const Change changes[]{
        // Building is all that a node which hears the whole stage reports.
        {"built",
         [](Node& room, const Action& pressed) {
             return [&room, pressed] {
                 room.add<Node>("").onStagePress([pressed](const Node*) { pressed(); });
             };
         }},
        {"built far off, hearing the whole stage",
         [](Node& room, const Action& pressed) {
             return [&room, pressed] {
                 room.add<Node>("", kRight).onStagePress([pressed](const Node*) { pressed(); });
             };
         }},
        {"shown",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.hide();
             return [&node] { node.show(); };
         }},
        {"faded in",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.setAlpha(0);
             return [&node] { node.setAlpha(0.5); };
         }},
        {"scaled up from nothing",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.setScale(0);
             return [&node] { node.setScale(1); };
         }},
        {"shown with its parent's state",
         [](Node& room, const Action& pressed) {
             enum class Page { First = 1, Second };
             room.setState(Page::First);
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.onlyIn(Page::Second);
             return [&room] { room.setState(Page::Second); };
         }},
        {"put in another state of its own",
         [](Node& room, const Action& pressed) {
             enum class Switch { Off = 1, On };
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.setState(Switch::Off);
             return [&node] { node.setState(Switch::On); };
         }},
        {"enabled",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.setEnabled(false);
             return [&node] { node.setEnabled(true); };
         }},
        {"given a handler",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             return [&node, pressed] { node.onPress(pressed); };
         }},
        {"given a release handler",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             return [&node, pressed] { node.onRelease(pressed); };
         }},
        {"relabelled",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             auto& label = node.add<TextField>("", Rect{10, 10, 80, 30}, TextStyle(), "YES");
             return [&label] { label.setText("NO"); };
         }},
        {"changed by its widget",
         [](Node& room, const Action& pressed) {
             auto& node = room.add<Widget>("", kLeft);
             node.onPress(pressed);
             return [&node] { node.contentChanged(); };
         }},
        {"asked another question",
         [](Node& room, const Action& pressed) {
             auto& word = room.add<TextField>("", kRight, TextStyle(), "NECESARY");
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             node.answers(word);
             return [&word] { word.setText("NECESSARY"); };
         }},
        {"uncovered",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.blockTouches();
             return [&cover] { cover.remove(); };
         }},
        {"uncovered as its cover shrinks",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.blockTouches();
             return [&cover] { cover.setScale(0.2); };
         }},
        {"uncovered as its cover fades out",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.blockTouches();
             return [&cover] { cover.setAlpha(0); };
         }},
        {"uncovered as its cover's clip changes state",
         [](Node& room, const Action& pressed) {
             enum class Page { Covered = 1, Open };
             room.add<Node>("", kLeft).onPress(pressed);
             Node& clip = room.add<Node>("");
             clip.setState(Page::Covered);
             Node& cover = clip.add<Node>("", kLeft);
             cover.blockTouches();
             cover.onlyIn(Page::Covered);
             return [&clip] { clip.setState(Page::Open); };
         }},
        {"uncovered as its cover lets go of its handler",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.onPress([] {});
             return [&cover] { cover.onPress(nullptr); };
         }},
        {"uncovered as its cover lets go of its release handler",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.onRelease([] {});
             return [&cover] { cover.onRelease(nullptr); };
         }},
        {"uncovered as its cover shrinks towards another point",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.blockTouches();
             cover.setScale(0.5, {50, 50});
             // The same size, but no longer over the second tap.
             return [&cover] { cover.setScale(0.5); };
         }},
        // Uncovering is found anywhere within reach, not only where the fingers were.
        {"uncovered off the finger's point",
         [](Node& room, const Action& pressed) {
             // Under the second tap, and 10 units or more from the first.
             room.add<Node>("", Rect{kLeft.centre().x + 10, kLeft.centre().y + 6, 10, 10})
                 .onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.blockTouches();
             return [&cover] { cover.remove(); };
         }},
        {"uncovered beside the finger",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress(pressed);
             Node& cover = room.add<Node>("", kLeft);
             cover.blockTouches();
             // Still over the first touch's point, but no longer over the second's.
             return [&cover] { cover.moveTo({-40, 0}); };
         }},
        {"moved in",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kRight);
             node.onPress(pressed);
             return [&node] { node.setBox(kLeft); };
         },
         false},
        {"moved over another",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kLeft).onPress([] {});
             Node& node = room.add<Node>("", kRight);
             node.onPress(pressed);
             return [&node] { node.setBox(kLeft); };
         },
         false},
        {"hearing the whole stage while a part of it changes",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("");
             node.onStagePress([pressed](const Node*) { pressed(); });
             auto& label = node.add<TextField>("", kLeft, TextStyle(), "YES");
             return [&label] { label.setText("NO"); };
         },
         false},
        {"beside a part that is a control of its own and changes",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             auto& part = node.add<Widget>("", Rect{0, 0, 20, 20});
             part.onPress([] {});
             return [&part] { part.contentChanged(); };
         },
         false},
        {"relabelled while hidden",
         [](Node& room, const Action& pressed) {
             Node& node = room.add<Node>("", kLeft);
             node.onPress(pressed);
             auto& hidden = node.add<TextField>("", Rect{10, 10, 80, 30}, TextStyle(), "YES");
             hidden.hide();
             return [&hidden] { hidden.setText("NO"); };
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Node& room = root.add<Node>("room");
        const Action makeChange = change.prepare(room, note("press"));
        wait(TouchGuard::kWait);  // What the room brought up must not be shut by the last row.
        tap(kLeft.centre());
        taken();
        wait(100ms);
        makeChange();
        wait(60ms);
        tap(kLeft.centre() + kDrift);
        EXPECT_EQ(taken(), change.shuts ? Log{} : Log{"press"});
        wait(TouchGuard::kWait);
        tap(kLeft.centre() + kDrift);
        EXPECT_EQ(taken(), Log{"press"});
        room.remove();
    }
}

/// Draws nothing.
struct BlankCanvas : Canvas {
    void save() override {}
    void restore() override {}
    void transform(Point /*origin*/, double /*scale*/) override {}
    void clip(Rect /*area*/) override {}
    void beginGroup(Rect /*bounds*/) override {}
    void endGroup(double /*alpha*/) override {}
    void fillRect(Rect /*area*/, double /*radius*/, Color /*color*/) override {}
    void fillPath(std::span<const PathStep> /*path*/, Color /*color*/) override {}
    void strokePath(std::span<const PathStep> /*path*/, double /*width*/,
                    Color /*color*/) override {}
    void drawText(std::string_view /*text*/, Point /*baseline*/, double /*size*/,
                  Color /*color*/) override {}
    void drawPicture(const Picture& /*picture*/, Rect /*area*/) override {}
};

// A setter reports a change to the guard and asks for a frame together, so a setter that changes
// nothing must do neither: a backend would draw again and again for nothing.
TEST_F(TouchTest, ASetterThatChangesNothingAsksForNothing) {
    enum class Side { Front = 1, Back };
    struct Setting {
        const char* name;
        std::function<void(Node& node)> set;
        /// What is set again, when it differs and yet changes nothing.
        std::function<void(Node& node)> again;
    };
    const Setting settings[]{
        {"the same box", [](Node& node) { node.setBox(node.box()); }},
        {"the same scale",
         [](Node& node) {
             node.setScale(0.5, {10, 10});
         }},
        {"another pivot at no size",
         [](Node& node) {
             node.setScale(0, {10, 10});
         },
         [](Node& node) {
             node.setScale(0, {90, 90});
         }},
        {"the same visibility", [](Node& node) { node.setVisible(true); }},
        {"the same opacity", [](Node& node) { node.setAlpha(0.5); }},
        {"the same state", [](Node& node) { node.setState(Side::Back); }},
        {"enabled again", [](Node& node) { node.setEnabled(true); }},
    };
    BlankCanvas canvas;
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.name);
        Node& node = root.add<Node>("", kLeft);
        setting.set(node);
        stage.draw(canvas);
        (setting.again ? setting.again : setting.set)(node);
        EXPECT_FALSE(stage.needsDraw());
        node.remove();
    }
}

TEST_F(TouchTest, WhatANodeCoversOnceItTakesTouchesIsUncoveredAsItGoes) {
    const std::function<void(Node&)> ways[]{[](Node& cover) { cover.onPress([] {}); },
                                            [](Node& cover) { cover.onRelease([] {}); },
                                            [](Node& cover) { cover.blockTouches(); }};
    addButton(root, "under", kLeft);
    for (const auto& takeTouches : ways) {
        Node& cover = root.add<Node>("cover", kLeft);
        wait(TouchGuard::kWait);
        tap(kLeft.centre());
        EXPECT_EQ(taken(), (Log{"press under", "release under"}));
        takeTouches(cover);
        wait(50ms);
        cover.remove();
        wait(50ms);
        tap(kLeft.centre() + kDrift);
        EXPECT_EQ(taken(), Log{});
    }
}

TEST_F(TouchTest, AFingerThatSlidCountsWhereItLiftedAllTheWhileSinceItWentDown) {
    struct Slide {
        const char* name;
        /// Sets the room up, with a node at kRight that hands its presses to `pressed`, at the
        /// latest once the change is made; answers the change.
        std::function<Action(Node& room, const Action& pressed)> prepare;
        /// Whether the change comes just after the lift, rather than while the finger is down.
        bool afterTheLift = false;
        /// Where the finger lifts, and where the next tap lands.
        Point lift = kRight.centre() - kDrift;
        Point next = kRight.centre();
    };
    const Slide slides[]{
        {"uncovered while it was down",
         [](Node& room, const Action& pressed) {
             room.add<Node>("", kRight).onPress(pressed);
             Node& cover = room.add<Node>("", kRight);
             cover.blockTouches();
             return [&cover] { cover.remove(); };
         }},
        {"changed while it was down",
         [](Node& room, const Action& pressed) {
             auto& node = room.add<Widget>("", kRight);
             node.onPress(pressed);
             return [&node] { node.contentChanged(); };
         }},
        {"built just after it lifted",
         [](Node& room, const Action& pressed) {
             return [&room, pressed] { room.add<Node>("", kRight).onPress(pressed); };
         },
         true},
        // It counts at the nearest point of the stage, which lies within reach of the next tap
        // where the point it lifted at does not.
        {"lifted past the stage's edge",
         [](Node& room, const Action& pressed) {
             auto& node = room.add<Widget>("", kRight);
             node.onPress(pressed);
             return [&node] { node.contentChanged(); };
         },
         false,
         {kRight.centre().x, -60},
         {kRight.centre().x, 20}},
    };
    for (const Slide& slide : slides) {
        SCOPED_TRACE(slide.name);
        Node& room = root.add<Node>("room");
        const Action makeChange = slide.prepare(room, note("press"));
        wait(TouchGuard::kWait);
        stage.pointerDown(kLeft.centre());  // Out of reach of kRight.
        wait(100ms);
        if (!slide.afterTheLift) makeChange();
        wait(100ms);
        stage.pointerUp(slide.lift);
        wait(60ms);
        if (slide.afterTheLift) makeChange();
        wait(60ms);
        tap(slide.next);
        EXPECT_EQ(taken(), Log{});
        wait(TouchGuard::kWait);
        tap(slide.next);
        EXPECT_EQ(taken(), Log{"press"});
        room.remove();
    }
}

TEST_F(TouchTest, LeavingTheScreenLetsGoOfEveryFinger) {
    const Node& held = addButton(root, "held", kLeft);
    stage.pointerDown(kLeft.centre(), 1);
    stage.pointerDown(kNowhere, 2);
    stage.setActive(false);
    stage.setActive(true);
    EXPECT_FALSE(held.held());
    stage.pointerUp(kLeft.centre(), 1);
    EXPECT_EQ(taken(), Log{"press held"});

    // What comes up where a finger lay takes a tap once no finger has been down there for a while.
    addButton(root, "new", Rect::around(kNowhere, 100, 100));
    wait(TouchGuard::kWait);
    tap(kNowhere);
    EXPECT_EQ(taken(), (Log{"press new", "release new"}));
}

TEST_F(TouchTest, OnlyAFingerWithinReachShutsAControlAndHoldsItShut) {
    const Point spot = kLeft.centre();
    struct Way {
        const char* name;
        /// Readies a control that is yet to come up; answers what brings it up.
        std::function<Action(Node& control)> prepare;
    };
    const Way ways[]{
        {"shown",
         [](Node& control) {
             control.hide();
             return [&control] { control.show(); };
         }},
        {"uncovered",
         [this](Node& control) {
             Node& cover = root.add<Node>("cover", control.box());
             cover.blockTouches();
             return [&cover] { cover.remove(); };
         }},
    };
    // A control whose box lies as far from the finger as its reach, one a unit farther, and one
    // off its corner that a square would take in. Only the first is shut, and a touch on it far
    // from the finger reaches it even so; moved under the finger, it stays shut.
    const std::pair<Point, bool> corners[]{
        {{TouchGuard::kReach, 0}, true}, {{TouchGuard::kReach + 1, 0}, false}, {{35, 35}, false}};
    for (const Way& way : ways) {
        for (const auto& [corner, shuts] : corners) {
            SCOPED_TRACE(testing::Message() << way.name << " at " << corner.x << ", " << corner.y);
            Node& near =
                root.add<Node>("near", Rect{spot.x + corner.x, spot.y + corner.y, 100, 100});
            near.onPress(note("press"));
            const Action comeUp = way.prepare(near);
            wait(TouchGuard::kWait);
            tap(spot);
            comeUp();
            tap(spot + corner + Point{90, 90});
            EXPECT_EQ(taken(), Log{"press"});
            near.moveTo({0, 0});
            tap(spot + kDrift);
            EXPECT_EQ(taken(), shuts ? Log{} : Log{"press"});
            near.remove();
        }
    }

    // A wide control that came up under the finger takes a touch that lands far from it at once.
    Node& wide = root.add<Node>("wide", Rect{0, 0, 480, 100});
    wide.onPress(note("press"));
    wide.hide();
    wait(TouchGuard::kWait);
    tap(spot);
    wide.show();
    tap(spot + Point{70, 0});
    tap(spot + kDrift);
    EXPECT_EQ(taken(), Log{"press"});
    wide.remove();

    // A thumb that rests as a listener to the whole stage comes up holds it shut only near itself.
    stage.pointerDown(kNowhere, 1);
    Node& listener = root.add<Node>("listener");
    listener.onStagePress(note("heard"));
    wait(TouchGuard::kWait);
    tap(kNowhere + kDrift);
    tap(kRight.centre());
    EXPECT_EQ(taken(), Log{"heard"});
    stage.pointerUp(kNowhere, 1);
    listener.remove();

    auto& node = addButton(root, "new", kLeft);
    const auto comeUp = [&] {
        wait(TouchGuard::kWait);
        node.hide();
        tap(kLeft.centre());
        node.show();
        taken();
    };

    // Taps and a resting thumb out of reach leave it to open once the finger near it has rested.
    addButton(root, "right", kRight);
    comeUp();
    stage.pointerDown(kNowhere, 1);
    wait(100ms);
    tap(kRight.centre());
    wait(TouchGuard::kWait - 100ms);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press right", "release right", "press new", "release new"}));
    stage.pointerUp(kNowhere, 1);

    // A touch near it meanwhile starts the wait again.
    comeUp();
    wait(200ms);
    tap(kLeft.centre() + kDrift);
    wait(200ms);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), Log{});
    wait(TouchGuard::kWait);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press new", "release new"}));

    // Moved out of reach, it opens, and stays open as it comes back.
    comeUp();
    wait(10ms);
    node.moveBy(0, 200);
    wait(10ms);
    node.moveBy(0, -200);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press new", "release new"}));

    // A finger held near it holds it shut, however long.
    comeUp();
    stage.pointerDown(kLeft.centre() - kDrift, 1);
    wait(2s);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), Log{});
    stage.pointerCancel(1);
    wait(TouchGuard::kWait);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press new", "release new"}));

    // Neither does a press held across a change let the release through, where it went down or
    // far from there on the same control.
    auto& held = root.add<Widget>("held", kRight);
    held.onPress(note("press held"));
    held.onRelease(note("release held"));
    for (const Point lift : {kRight.centre(), kRight.origin() + Point{90, 90}}) {
        wait(TouchGuard::kWait);
        stage.pointerDown(kRight.origin() + Point{10, 10});
        held.contentChanged();
        wait(300ms);
        stage.pointerUp(lift);
        EXPECT_EQ(taken(), Log{"press held"});
    }
}

TEST_F(TouchTest, ATouchOnWhatIsShutReachesNothingBeneathItAndNoListener) {
    Node& under = addButton(root, "under", kLeft);
    under.onPress([this] {
        addButton(root, "over", kLeft);
        log.push_back("press under");
    });
    root.add<Node>("listener").onStagePress(note("heard"));
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press under", "heard"}));
    wait(60ms);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), Log{});
    wait(TouchGuard::kWait);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"press over", "heard", "release over"}));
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

    wait(TouchGuard::kWait);  // The new page came up under the finger.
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
    wait(TouchGuard::kWait);  // The button changed what it does under the finger.
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"x", "second"}));
}

// The app away from the screen.

TEST_F(TouchTest, NothingTouchedBeforeTheAppLeftOrWhileItWasAwayKeepsAnythingShutOnceItIsBack) {
    root.add<Node>("listener").onStagePress(note("heard"));
    // Something moves, so the backend's long absence is dropped as a stall: the stage sees only
    // a frame of it pass.
    root.add<Probe>().addTimer(kEveryFrame, [] {}).start();
    Node& tile = root.add<Node>("tile", kLeft);
    tile.onPress([this] { addButton(root, "start", kLeft); });
    stage.pointerDown(kLeft.centre());
    stage.setActive(false);
    stage.advance(10s);
    stage.setActive(true);
    tap(kLeft.centre());
    EXPECT_EQ(taken(), (Log{"heard", "press start", "heard", "release start"}));

    // A finger that goes down while the app is away lifts elsewhere.
    stage.setActive(false);
    stage.pointerDown(kRight.centre(), 1);
    stage.setActive(true);
    addButton(root, "right", kRight);
    wait(1s);
    tap(kRight.centre());
    stage.pointerUp(kRight.centre(), 1);
    EXPECT_EQ(taken(), (Log{"press right", "heard", "release right"}));

    // An app that never left forgets no finger as it is told that it is back.
    stage.pointerDown(kNowhere, 1);
    addButton(root, "new", Rect::around(kNowhere, 100, 100));
    stage.setActive(true);
    tap(kNowhere);
    EXPECT_EQ(taken(), Log{"heard"});
}

}  // namespace
}  // namespace brivomar
