/*
 * Builds a tile that shows one spelling of a word, lets the player tick it, then judges the tick
 * and can put the right spelling in its place. The caption's text is the only record of which
 * spelling was drawn, so judge() must run before showCorrect(), which overwrites it.
 */
#include "shell/tick_tile.h"

#include "runtime/stage.h"
#include "ui/mark.h"
#include "ui/shapes.h"

namespace brivomar {
namespace {

enum class Tick { Off = 1, On };
enum class Judgement { Right = 1, Wrong };

constexpr double kSide = 42;
/// The width of each end of the tile: the tick's and the mark's.
constexpr double kEnd = 66;
/// How far the word rises to make room for a remark.
constexpr double kLift = 9;

class JudgementMark : public Node {
public:
    using Node::Node;

protected:
    void paint(Canvas& canvas) const override {
        drawVerdict(canvas, area(), inState(Judgement::Right) ? Verdict::Right : Verdict::Wrong);
    }
};

Rect squareAt(double x, Rect face) {
    return Rect::around({x, face.centre().y}, kSide, kSide);
}

}  // namespace

TickTile::TickTile(Node& parent, std::string name, Rect box, Color accent, const WordRow& row)
    : Button(parent, std::move(name), box, style::kAnswer),
      correctWord(row.right),
      check(add<Patch>("check", squareAt(kEnd / 2, face()), kMuted, 10)),
      bonus(add<JudgementMark>("bonus", squareAt(box.width - kEnd / 2, face()))),
      spelling(add<Label>("", Rect{kEnd, face().height - 22, box.width - 2 * kEnd, 20},
                          style::kCaption.sized(15))) {
    Random& random = stage().random;
    caption.setName("tf_word");
    // A wrong spelling is drawn only when the coin falls against the right one.
    caption.setText(random.coin() ? row.right : random.pick(row.wrong));
    caption.setBox(face().inset(kEnd, 2));

    check.add<Patch>("", check.area().inset(3, 3), kWhite, 7);
    check.add<Tile>(check.area(), accent, icons::kTick, kWhite).onlyIn(Tick::On);
    check.setState(Tick::Off);
    bonus.hide();
}

void TickTile::toggle() {
    check.setState(check.inState(Tick::On) ? Tick::Off : Tick::On);
}

bool TickTile::judge() {
    const bool spelledRight = caption.text() == correctWord;
    remark(spelledRight ? "SPELLED RIGHT" : "MISSPELLED", spelledRight ? kRight : kWrong);
    // Both sides are yes or no, so a misspelled word left alone compares false with false and
    // counts as right.
    const bool right = check.inState(Tick::On) == spelledRight;
    bonus.setState(right ? Judgement::Right : Judgement::Wrong);
    bonus.show();
    return right;
}

void TickTile::showCorrect() {
    // The comparison has to come before the caption is set, or the two would always match. A word
    // already spelled right keeps the remark it has.
    if (caption.text() != correctWord) remark("CORRECTED", kMuted);
    caption.setText(correctWord);
    bonus.hide();
}

void TickTile::remark(std::string text, Color color) {
    // The box is worked out from the face and not from the caption's present place, so a second
    // remark does not lift the word by another 9.
    caption.setBox(face().inset(kEnd, 2).moved(0, -kLift));
    spelling.setText(std::move(text));
    spelling.setColor(color);
}

}  // namespace brivomar
