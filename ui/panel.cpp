/*
 * Builds a titled sheet over a veil, and a panel that shows or hides such a sheet by its state.
 * The sheet and its children are made once, so opening and closing keeps them and whatever was
 * wired to them.
 */
#include "ui/panel.h"

namespace brivomar {
namespace {

constexpr double kTitleHeight = 84;
constexpr double kCloseSide = 54;
constexpr double kInset = 24;

// Runs while `title` is initialised. That member is declared before `btnClose`, so the card is
// added before the button that lies on it.
Label& addCardAndTitle(Node& sheet, const SheetLook& look) {
    // The rim sets a dark sheet off from a dark screen.
    if (look.dark) sheet.add<Patch>("", look.box.inset(-2, -2), kSlate, kCardRadius + 6);
    sheet.add<Patch>("", look.box, look.dark ? kInk : kPaper, kCardRadius + 4);
    const bool closable = !look.closeName.empty();
    // The title gives up the width of the close button, if there is one: 346 instead of 400 units
    // in the default box.
    const Rect box{look.box.x + kInset, look.box.y + 16,
                   look.box.width - 2 * kInset - (closable ? kCloseSide : 0), kCloseSide};
    const TextStyle text = style::kTitle.colored(look.dark ? kWhite : kInk)
                               .aligned(closable ? Align::Left : Align::Centre);
    return sheet.add<Label>("", box, text, look.title);
}

}  // namespace

Scrim::Scrim(Node& parent, std::string name, Color veil)
    : Patch(parent, std::move(name), kStage, veil) {
    blockTouches();
}

// The default box leaves a content area of 400 by 472 units at (40, 194).
Sheet::Sheet(Node& parent, std::string name, const SheetLook& look)
    : Scrim(parent, std::move(name), look.veil),
      title(addCardAndTitle(*this, look)),
      btnClose(add<Button>(
          look.closeName,
          Rect{look.box.right() - kCloseSide - 16, look.box.y + 16, kCloseSide, kCloseSide},
          look.dark ? style::kQuiet : style::kPlain, "", icons::kCross)),
      contentBox(look.box.x + kInset, look.box.y + kTitleHeight, look.box.width - 2 * kInset,
                 look.box.height - kTitleHeight - kInset) {
    // The button exists even without a name, so that the reference `btnClose` is valid on every
    // sheet.
    btnClose.setVisible(!look.closeName.empty());
}

Panel::Panel(Node& parent, std::string name, const SheetLook& look)
    : Node(parent, std::move(name)), sheet(add<Sheet>("", look)) {
    // Ties the sheet to the panel's state, which starts as closed.
    sheet.onlyIn(State::Open);
    close();
}

void Panel::open() {
    setState(State::Open);
    bringToFront();
}

}  // namespace brivomar
