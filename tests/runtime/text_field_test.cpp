/*
 * Checks how a text field fits its text, where it places each character and which field gets what
 * is typed. The expected sizes rest on FakeTypeface, where a character is half as wide as the font
 * size, so they can be worked out by hand from the box.
 */
#include "runtime/text_field.h"

#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

using TextFieldTest = StageTest;

constexpr Rect kBox{10, 10, 100, 40};

TEST_F(TextFieldTest, TextShrinksToFitItsBoxAndGrowsBack) {
    auto& field = root.add<TextField>("", kBox, TextStyle{.size = 20, .leading = 1.5});
    // Twenty characters at size 20 are 200 wide, twice the box, hence 10; ten are 100 and just
    // fit. Three lines take one size plus two leadings of 1.5, four sizes in all, so a height of
    // 40 gives 10 and the height of 80 below gives 20.
    const std::vector<std::pair<std::string, double>> sizes = {
        {"", 20}, {std::string(20, 'W'), 10}, {"0123456789", 20}, {"a\nb\nc", 10}};
    for (const auto& [text, size] : sizes) {
        field.setText(text);
        EXPECT_DOUBLE_EQ(field.fittedSize(), size) << text;
    }
    field.setBox({0, 0, 100, 80});
    EXPECT_DOUBLE_EQ(field.fittedSize(), 20);
}

TEST_F(TextFieldTest, WrappedTextBreaksBeforeItShrinksAndNeverOverflows) {
    auto& field = root.add<TextField>("", kBox, TextStyle{.size = 20, .wrap = true, .leading = 1});
    field.setText("four four four four");
    EXPECT_DOUBLE_EQ(field.fittedSize(), 20);

    field.setText("four four four four four four");
    // Two lines of three words hold 14 characters each, or 7 sizes, and 100 / 7 is the upper
    // bound. The lower one leaves room for a search that stops a little short.
    EXPECT_THAT(field.fittedSize(), testing::AllOf(testing::Gt(13), testing::Le(200.0 / 14)));
    field.setText(std::string(1000, 'W'));
    EXPECT_DOUBLE_EQ(field.fittedSize(), 0.2);
}

TEST_F(TextFieldTest, CharacterBoxesFollowAlignmentCellsAndShrinking) {
    struct Case {
        TextStyle style;
        std::string text;
        std::size_t index;
        Rect box;
    };
    const TextStyle plain{.size = 20, .leading = 1};
    // Boxes are relative to the field, not its parent: "ABCD" is 40 wide at size 20, so it starts
    // at 30 when centred, and its second character at 40. An index past the end gives a box of no
    // width. In the last case ten cells of 20 shrink to 10 each.
    const std::vector<Case> cases = {
        {plain, "ABCD", 1, {40, 10, 10, 20}},
        {plain, "ABCD", 4, {70, 10, 0, 20}},
        {plain, "", 0, {50, 10, 0, 20}},
        {plain.aligned(Align::Left), "éB", 1, {10, 10, 10, 20}},
        {plain.aligned(Align::Right), "ABCD", 0, {60, 10, 10, 20}},
        {{.size = 20, .leading = 1, .cell = 1}, "ABCDEFGHIJ", 9, {90, 15, 10, 10}},
    };
    for (const Case& each : cases) {
        const auto& field = root.add<TextField>("", kBox, each.style, each.text);
        EXPECT_EQ(field.characterBox(each.index), each.box) << each.text << ' ' << each.index;
    }
}

TEST_F(TextFieldTest, TypingIsRestrictedAndReachesOnlyTheTopmostUncoveredField) {
    auto& lower = root.add<TextField>("", kBox, TextStyle{}, "é");
    auto& upper = root.add<TextField>("", kBox, TextStyle{});
    lower.acceptTyping(isLetter);
    upper.acceptTyping(isLetterOrDigit);
    // The upper field is empty, but the key must not fall through to the "é" below it.
    stage.keyDown(Key::Backspace);
    stage.type("a é&1\nZz");
    stage.keyDown(Key::Backspace);
    EXPECT_EQ(upper.text(), "a1Z");

    upper.hide();
    // Takes away the whole "é", both of its bytes.
    stage.keyDown(Key::Backspace);
    stage.type("b2");
    root.add<Node>("cover").blockTouches();
    stage.type("cd");
    stage.keyDown(Key::Backspace);
    EXPECT_EQ(lower.text(), "b");
    EXPECT_EQ(upper.text(), "a1Z");
}

}  // namespace
}  // namespace brivomar
