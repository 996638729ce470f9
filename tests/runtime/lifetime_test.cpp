/*
 * Removes nodes and modules from inside handlers, between events and from a destructor, and checks
 * that nothing they had started is heard of afterwards. A busy child leaves work of several kinds
 * pending; `stir` then sets off touches, typing, time and replies, and the log shows what still
 * got through. The last two tests cover the link between a question and its answering control, and
 * how a module loads or fails.
 */
#include "runtime/module_loader.h"
#include "runtime/text_field.h"
#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

class LifetimeTest : public StageTest {
protected:
    /// Gives `parent` a child that has started one of everything, all due in 10 ms.
    void addBusyChild(Node& parent) {
        auto& node = parent.add<Probe>();
        node.addTimer(10ms, note("timer")).start();
        node.after(10ms, note("delay"));
        node.first.start(
            10ms, [](double) {}, note("tween"));
        node.slot.get("http://example.com/", note("reply"));
        node.onStagePress(note("stage press"));
        node.onStageRelease(note("stage release"));
    }

    /// Lets every kind of event happen once.
    void stir() {
        tap({1, 1});
        stage.type("a");
        wait(1s);
        // The fake's `cancel` merely notes the id, so a cancelled request is answered here too,
        // like a reply that comes too late. The list is taken out first, so that a handler may
        // start another request without growing the vector being walked.
        for (const HttpRequest& request : std::exchange(http.started, {})) {
            stage.deliver({request.id, ""});
        }
    }

    const Modules modules = {
        {"g1", [](Node& parent) { return std::make_unique<Document>(parent, "game"); }},
        {"g2", [](Node&) { return nullptr; }},
    };
};

TEST_F(LifetimeTest, AnyHandlerMayUnloadItsOwnModuleAndNothingOfItFiresAfterwards) {
    using Wire = std::function<void(Probe&, const Action&)>;
    const std::map<std::string, Wire> triggers = {
        {"press", [](Probe& node, const Action& act) { node.onPress(act); }},
        {"release", [](Probe& node, const Action& act) { node.onRelease(act); }},
        {"typing",
         [](Probe& node, const Action& act) { node.onTyping([act](char) { act(); }, {}); }},
        {"timer", [](Probe& node, const Action& act) { node.addTimer(10ms, act).start(); }},
        {"delay", [](Probe& node, const Action& act) { node.after(10ms, act); }},
        {"tween",
         [](Probe& node, const Action& act) {
             node.first.start(
                 5ms, [](double) {}, act);
         }},
        {"reply",
         [](Probe& node, const Action& act) { node.slot.get("", [act](auto) { act(); }); }},
    };
    for (const auto& [name, wire] : triggers) {
        SCOPED_TRACE(name);
        auto& loader = root.add<ModuleLoader>("loader", modules, "g1");
        // The loader gets its content on a later frame; `children().at(0)` would throw before
        // that.
        wait(frames(2));
        Node& game = *loader.children().at(0);
        auto& node = game.add<Probe>();
        wire(node, [&] {
            loader.remove();
            // The node stays whole while its handler runs, so work can still be started on it
            // after the removal, and that must not fire either.
            node.after(0ms, note("started after leaving"));
            // Assigned, not appended: for the timed triggers the busy child has already logged the
            // tap, and just what follows the removal counts.
            log = {"unloaded"};
        });
        addBusyChild(game);

        stir();
        EXPECT_EQ(taken(), Log{"unloaded"});
        EXPECT_TRUE(root.children().empty());
        EXPECT_EQ(stage.nextWake(), std::nullopt);
    }
}

TEST_F(LifetimeTest, NothingFiresOfANodeThatWasRemovedBetweenEvents) {
    addBusyChild(root);
    root.removeChildren();
    wait(1s);
    stir();
    EXPECT_EQ(taken(), Log{});
}

TEST_F(LifetimeTest, ADestructorMayRemoveOtherNodes) {
    struct Owner : Node {
        Owner(Node& parent, Node& owned) : Node(parent, ""), owned(owned) {}
        // The owned node must still exist when its owner is destroyed, as the reference is
        // followed then.
        ~Owner() override { owned.remove(); }
        Node& owned;
    };
    addBusyChild(root);
    auto& owner = root.add<Owner>(*root.children()[0]);
    stage.onKeyDown([&owner](Key) { owner.remove(); });
    stage.keyDown(Key::Back);
    stir();
    EXPECT_EQ(taken(), Log{});
}

TEST_F(LifetimeTest, AQuestionAndTheControlsThatAnswerItMayGoInEitherOrder) {
    auto& question = root.add<TextField>("", Rect{0, 0, 100, 50}, TextStyle(), "WORD");
    auto& answer = root.add<Node>("", Rect{0, 100, 100, 50});
    answer.answers(question);
    answer.remove();
    wait(1s);
    question.setText("ANOTHER");  // It has no answer to tell any more.
    auto& next = root.add<Node>("", Rect{0, 100, 100, 50});
    next.answers(question);
    question.remove();
    wait(1s);
    next.answers(root.add<TextField>("", Rect{0, 0, 100, 50}, TextStyle(), "NEW"));
    next.remove();
    // No expectation follows: the test holds if none of these steps follows a link to a node that
    // is gone.
    stir();
}

TEST_F(LifetimeTest, AModuleLoadsOnALaterFrameOrFailsWithATraceLine) {
    const auto& good = root.add<ModuleLoader>("", modules, "g1?nf=1750");
    const auto& broken = root.add<ModuleLoader>("", modules, "g2");
    const auto& unknown = root.add<ModuleLoader>("", modules, "g9");
    // Removed before its frame comes, so it must not add a third trace line, although no module
    // has its name.
    root.add<ModuleLoader>("", modules, "abandoned").remove();
    wait(0ms);
    EXPECT_EQ(good.content(), nullptr);

    wait(frames(1));
    EXPECT_EQ(good.moduleName(), "g1");
    EXPECT_NE(good.content(), nullptr);
    EXPECT_EQ(broken.moduleName() + unknown.moduleName(), "");
    EXPECT_EQ(system.traced, (Log{"module g2 failed to load", "module g9 failed to load"}));
}

}  // namespace
}  // namespace brivomar
