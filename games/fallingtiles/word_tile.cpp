/*
 * Draws a word as two touching halves, one with the right spelling and one with a wrong one.
 * `setWord` deals the sides and colours anew, so a tile can be used again for word after word. A
 * press compares the text of its half with the stored right spelling and reports the result to the
 * handler.
 */
#include "games/fallingtiles/word_tile.h"

#include <algorithm>

namespace brivomar::fallingtiles {
namespace {

constexpr double kWordSize = 36;
/// The halves are drawn this far in from their touch areas, which meet.
constexpr double kSeam = 3;

constexpr Color darkOf(Color accent) {
    return accent.mixed(kBlack, 0.4);
}

}  // namespace

TileHalf::TileHalf(Node& parent, std::string name, Rect box, Color dark)
    : Node(parent, std::move(name), box),
      dark(dark),
      bc(add<Card>("bc", area().inset(kSeam, 0))),
      tf_word(
          add<Label>("tf_word", area().inset(kSeam + 8, kLip).moved(0, -kLip / 2), TextStyle())) {}

void TileHalf::set(const std::string& spelling, Look look) {
    const bool light = look == Look::Light;
    bc.setState(look);
    bc.setColor(light ? kWhite : dark);
    tf_word.setText(spelling);
    // Starts again from the full size, or a word would keep the smaller size that an earlier,
    // longer one needed.
    tf_word.setStyle({kWordSize, light ? kBlack : kWhite});
}

WordTile::WordTile(Node& parent, std::string name, Rect box, Color accent,
                   const PressHandler& pressed)
    : Node(parent, std::move(name), box),
      bc1(add<TileHalf>("bc1", column(area(), 0, 2, 0), darkOf(accent))),
      bc2(add<TileHalf>("bc2", column(area(), 1, 2, 0), darkOf(accent))) {
    for (TileHalf* half : {&bc1, &bc2}) {
        // Compared at the time of the press, so one handler serves each word the tile is given.
        // `pressed` is captured by value, because the parameter is only a reference.
        half->onPress([this, half, pressed] { pressed(*this, half->spelling() == rightSpelling); });
    }
}

void WordTile::setWord(const WordRow& row, Random& random) {
    using Look = TileHalf::Look;
    rightSpelling = row.right;
    // Two separate draws give four arrangements, so the colour is no hint to the right side.
    const bool rightFirst = random.coin();
    const bool lightFirst = random.coin();
    // The row needs at least one wrong spelling, as `front()` of an empty list is undefined.
    bc1.set(rightFirst ? row.right : row.wrong.front(), lightFirst ? Look::Light : Look::Dark);
    bc2.set(rightFirst ? row.wrong.front() : row.right, lightFirst ? Look::Dark : Look::Light);

    // Spellings are easier to compare at one size.
    const double size = std::min(bc1.textSize(), bc2.textSize());
    // If the halves fit at 36 and 28, both are set to 28.
    bc1.setTextSize(size);
    bc2.setTextSize(size);
}

}  // namespace brivomar::fallingtiles
