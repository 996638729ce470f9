/*
 * Shows a count of lives as filled hearts over a row of empty places. The constructor builds every
 * heart once, under a strip that takes the given name. After that `setLives` only shows or hides
 * hearts, changes the look of the first and writes the surplus as a number. `paint` draws the
 * empty places, which come into view where a heart is hidden.
 */
#include "ui/life_row.h"

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr double kPitch = 36;
constexpr double kHeartSide = 30;

constexpr Rect placeOf(int index) {
    // Index 0 is centred at x = 18 and index 1 at x = 54, so a heart has 3 free units on either
    // side.
    return Rect::around({(index + 0.5) * kPitch, kPitch / 2}, kHeartSide, kHeartSide);
}

class Heart : public Node {
public:
    Heart(Node& parent, int index) : Node(parent, numbered("l", index), placeOf(index)) {
        setState(LifeRow::Look::Plain);
    }

protected:
    void paint(Canvas& canvas) const override {
        constexpr Icon kWarning{.stroke = "M 12 8.6 L 12 12.4", .fill = "O 12 16.2 1.5"};
        const bool last = inState(LifeRow::Look::LastLife);
        // The last heart grows from 30 to 36 units and so fills its whole pitch.
        const Rect box = last ? area().inset(-3, -3) : area();
        drawIcon(canvas, icons::kHeart, box, kWrong);
        if (last) drawIcon(canvas, kWarning, box, kWhite);
    }
};

}  // namespace

LifeRow::LifeRow(Node& parent, std::string name, Point centre, int hearts, Color vacant)
    : Node(parent, "", Rect::around(centre, hearts * kPitch, kPitch)),
      vacant(vacant),
      tf_extralives(add<Label>("tf_extralives", Rect{hearts * kPitch + 2, 0, 42, kPitch},
                               TextStyle{22, kWrong, Align::Left})) {
    auto& strip = add<Node>(std::move(name), area());
    for (int index = 0; index < hearts; ++index) icons.push_back(&strip.add<Heart>(index));
}

void LifeRow::setLives(std::int64_t lives) {
    const int hearts = static_cast<int>(icons.size());
    for (int index = 0; index < hearts; ++index) heart(index).setVisible(index < lives);
    // Needs at least one heart, since `heart` throws `std::out_of_range` on an empty row.
    heart(0).setState(lives == 1 ? Look::LastLife : Look::Plain);
    // With 3 hearts, 5 lives read "+2", and 3 or fewer clear the text.
    tf_extralives.setText(lives > hearts ? "+" + std::to_string(lives - hearts) : "");
}

void LifeRow::paint(Canvas& canvas) const {
    // Smaller than the hearts, so that they leave no fringe around them.
    for (int index = 0; index < static_cast<int>(icons.size()); ++index) {
        drawIcon(canvas, icons::kHeart, placeOf(index).inset(1.5, 1.5), vacant);
    }
}

}  // namespace brivomar
