/*
 * Empties the stage and lays out buttons and text fields by hand, so that the player's
 * layoutFaults() judges known boxes alone: once with a fault of each kind, once with none.
 */
#include "runtime/text_field.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class LayoutFaults : public Player {
protected:
    LayoutFaults() { driver().stage().root().removeChildren(); }

    Node& root() { return driver().stage().root(); }

    static void addButton(Node& parent, const std::string& name, Rect box) {
        parent.add<Node>(name, box).onPress([] {});
    }
};

TEST_F(LayoutFaults, FindsEachKind) {
    // One unit short of the 44 that passes in the next test.
    addButton(root(), "small", {0, 0, 100, 43});
    addButton(root(), "left", {0, 100, 50, 50});
    // Begins at 49, one unit before the left button ends at 50.
    addButton(root(), "right", {49, 100, 50, 50});
    root().add<TextField>("squeezed", Rect(0, 200, 40, 30), TextStyle(), "ACCOMMODATION");
    root().add<TextField>("outside", Rect(400, 200, 100, 30), TextStyle(), "WORD");
    EXPECT_THAT(layoutFaults(), ElementsAre(MatchesRegex("small .* too small to touch"),
                                            MatchesRegex("right .* overlaps left .*"),
                                            MatchesRegex("squeezed .* shrinks to size 4"),
                                            MatchesRegex("outside .* leaves the stage")));
}

TEST_F(LayoutFaults, PassesWhatIsCoveredClippedOrStackedByDesign) {
    addButton(root(), "backdrop", kStage);
    addButton(root(), "left", {0, 0, 44, 44});
    addButton(root(), "neighbour", {44, 0, 44, 44});
    // The panel added below covers y 400 to 800 and takes the touches here, so the size does not
    // matter.
    addButton(root(), "smallButCovered", {200, 500, 10, 10});
    addButton(root(), "halfCovered", {0, 350, 100, 100});
    Node& panel = root().add<Node>("panel", Rect(0, 400, 480, 400));
    panel.blockTouches();
    panel.clipChildren();
    addButton(panel, "onPanel", {50, 10, 100, 100});
    // Runs from y 790 to 820 on the stage, but the panel clips it at 800.
    panel.add<TextField>("lastRow", Rect(0, 390, 100, 30), TextStyle(), "WORD");
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

}  // namespace
}  // namespace brivomar
