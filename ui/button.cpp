/*
 * Lays out and draws buttons. Whatever changes the caption, the icon, the style or the box ends in
 * `arrange`, which asks for a redraw and works out where the icon and the caption go. `paint` then
 * only uses the stored boxes, so a change that bypasses `arrange` leaves them outdated.
 */
#include "ui/button.h"

#include <algorithm>
#include <utility>

#include "runtime/stage.h"
#include "ui/shapes.h"

namespace brivomar {
namespace {

constexpr double kPadding = 10;
/// A face at least this tall for its width stacks its icon and its caption.
constexpr double kTallShape = 0.5;

}  // namespace

Button::Button(Node& parent, std::string name, Rect box, ButtonStyle style, std::string text,
               Icon icon)
    : Node(parent, std::move(name), box),
      caption(add<Label>("", Rect(), TextStyle(), std::move(text))),
      symbol(icon) {
    setStyle(style);
}

void Button::setCaption(std::string text) {
    caption.setText(std::move(text));
    arrange();
}

void Button::setIcon(Icon icon) {
    // Setting the same icon again is no change of content, though the layout is still redone.
    if (std::exchange(symbol, icon) != icon) contentChanged();
    arrange();
}

void Button::setStyle(ButtonStyle style) {
    look = style;
    caption.setStyle({style.textSize, style.ink});
    arrange();
}

void Button::place(Rect box) {
    setBox(box);
    arrange();
}

void Button::dim(double alpha) {
    setAlpha(alpha);
    setEnabled(false);
}

// Sets full opacity, not the alpha that held before `dim`.
void Button::revive() {
    setAlpha(1);
    setEnabled(true);
}

Rect Button::face() const {
    return {0, 0, area().width, area().height - (look.flat ? 0 : kLip)};
}

std::optional<std::string> Button::shownText() const {
    if (caption.text().empty() || !caption.name().empty()) return std::nullopt;
    return caption.text();
}

void Button::arrange() {
    redraw();
    // The padding at the sides gives way on faces narrower than 125, where 8 percent is less than
    // 10.
    const Rect room = face().inset(std::min(kPadding, face().width * 0.08), 2);
    if (symbol.empty()) {
        caption.setBox(room);
    } else if (caption.text().empty()) {
        const double side = std::min(face().width, face().height) * 0.54;
        symbolBox = Rect::around(room.centre(), side, side);
    } else if (face().height >= face().width * kTallShape) {
        // At text size 21, in a room 60 high, the icon gets 25.2, less than the 35.7 that the text
        // would allow, and the caption 29.4.
        const double side = std::min(room.height * 0.42, look.textSize * 1.7);
        const double textHeight = look.textSize * 1.4;
        const double top = room.centre().y - (side + textHeight) / 2 + 2;
        symbolBox = {room.x, top, room.width, side};
        caption.setBox({room.x, top + side + 2, room.width, textHeight});
    } else {
        const double side = look.textSize * 1.15;
        const double lead = side + look.textSize * 0.45;
        const double wanted = stage().platform.typeface.width(caption.text()) * look.textSize;
        // Icon and caption are centred as one group. At text size 20 the icon takes 23 and the gap
        // 9; a caption too wide for the rest is held to what remains.
        const double textWidth = std::min(wanted, room.width - lead);
        const double left = room.centre().x - (lead + textWidth) / 2;
        symbolBox = {left, room.y, side, room.height};
        caption.setBox({left + lead, room.y, textWidth, room.height});
    }
}

void Button::paint(Canvas& canvas) const {
    // A raised face moves down by one less than its edge, so it ends 1 above the bottom of the
    // area.
    if (sunk()) {
        // The shift stays in force for the children, which are drawn next.
        canvas.transform({0, look.flat ? 2 : kLip - 1}, 1);
        canvas.fillRect(face(), look.radius, look.face.mixed(kInk, 0.12));
    } else if (look.flat) {
        canvas.fillRect(face(), look.radius, look.face);
    } else {
        drawRaised(canvas, area(), look.radius, look.face);
    }
    if (!symbol.empty()) drawIcon(canvas, symbol, symbolBox, look.ink);
}

}  // namespace brivomar
