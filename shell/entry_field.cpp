/*
 * Draws a numbered text line with its caret, placeholder and completion tick. `setText` updates
 * the text, the tick and the caret's place, while `setChosen` decides whether the caret or the
 * placeholder shows. As `setText` blanks the placeholder, a caller that empties an unchosen field
 * must call `setChosen(false)` afterwards to bring it back.
 */
#include "shell/entry_field.h"

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr double kRadius = 13;
constexpr double kBorder = 3;
/// The number and the tick each take this share of the field's height.
constexpr double kSideShare = 0.54;

constexpr Rect textBox(Rect field) {
    const double side = field.height * kSideShare;
    // In a field of 400 by 50 each side share is 27, so the text runs from x = 33 to 371, 2 short
    // of the tick's share.
    return {side + 6, 0, field.width - 2 * side - 8, field.height};
}

constexpr TextStyle textStyle(Rect field) {
    return {field.height * 0.42, kInk, Align::Left};
}

}  // namespace

EntryField::EntryField(Node& parent, int num, Rect box, Color accent, std::string placeholder,
                       std::size_t shortest)
    : Node(parent, numbered("f", num), box),
      accent(accent),
      placeholder(std::move(placeholder)),
      shortest(shortest),
      bc(add<Patch>("bc", area(), kSand, kRadius)),
      inside(bc.add<Patch>("", area().inset(kBorder, kBorder), kWhite, kRadius - kBorder)),
      info(bc.add<Label>("info", textBox(box).moved(5, 0), style::kCaption.aligned(Align::Left))),
      tf(add<Label>("tf", textBox(box), textStyle(box))),
      caret(add<Patch>("", Rect(), accent)),
      mcTick(add<Node>("mcTick", Rect::around({box.width - box.height * 0.3, box.height / 2},
                                              box.height * 0.36, box.height * 0.36))) {
    add<Label>("tf_num", Rect{4, 0, box.height * kSideShare - 2, box.height},
               style::kCaption.aligned(Align::Right), std::to_string(num) + ".");
    mcTick.add<IconView>("", mcTick.area(), icons::kTick, kRight).onlyIn(Tick::Complete);
    // In this order, because `setText` would blank the placeholder that `setChosen` puts up.
    setText("");
    setChosen(false);
}

void EntryField::setText(std::string text) {
    // Taken before the move, which leaves `text` with unspecified content.
    const std::size_t length = text.size();
    tf.setText(std::move(text));
    info.setText("");
    mcTick.setState(length >= shortest ? Tick::Complete : Tick::Unfinished);
    // Index `length` is one past the last character; adding the x of `tf` turns its offset into
    // the field's own coordinates.
    const double end = tf.box().x + tf.characterBox(length).x;
    caret.setBox({end + 1, area().height * 0.25, 2, area().height * 0.5});
}

void EntryField::setChosen(bool chosen) {
    setLook(chosen ? Look::Chosen : Look::Normal);
    caret.setVisible(chosen);
    info.setText(chosen || !text().empty() ? "" : placeholder);
}

void EntryField::setLook(Look look) {
    bc.setState(look);
    bc.setColor(look == Look::Normal ? kSand : look == Look::Chosen ? accent : kWrong);
    inside.setColor(look == Look::Repeat ? tint(kWrong) : kWhite);
}

}  // namespace brivomar
