/*
 * Lays out a button from the size of its face: a square tile at the left, then the title and the
 * smaller detail line, which meet near the middle.
 */
#include "ui/mode_button.h"

#include <algorithm>

#include "ui/shapes.h"

namespace brivomar {

ModeButton::ModeButton(Node& parent, std::string name, Rect box, Color accent, std::string number,
                       std::string title, std::string detailText)
    : Button(parent, std::move(name), box, {accent}, std::move(title)),
      detail(add<Label>("", Rect(), TextStyle(), std::move(detailText))) {
    const double middle = face().centre().y;
    const double side = std::min(face().height - 16, 54.0);
    // The left margin equals the one above the tile, up to 16 units: a face 70 high from y = 0
    // gives a tile of 54 and a margin of 8.
    const double inset = std::min(middle - side / 2, 16.0);
    add<Tile>(Rect{inset, middle - side / 2, side, side}, kWhite, std::move(number), accent);

    const double size = std::clamp(face().height * 0.33, 20.0, 26.0);
    const double left = inset + side + 12;
    const double width = box.width - left - 10;
    caption.setStyle({size, kWhite, Align::Left});
    // This box ends at `middle + 0.13 * size` (-1.12 + 1.25), just where the detail's begins;
    // change these factors together.
    caption.setBox({left, middle - size * 1.12, width, size * 1.25});
    detail.setStyle({size * 0.74, kWhite, Align::Left});
    detail.setBox({left, middle + size * 0.13, width, size});
}

}  // namespace brivomar
