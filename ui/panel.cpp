#include "ui/panel.h"

#include "runtime/stage.h"

namespace brivomar {
namespace {

constexpr double kTitleHeight = 84;
constexpr double kCloseSide = 54;
constexpr double kInset = 24;
/// How often a guard looks whether the fingers that are down have lifted. Any time shorter than
/// its quiet will do, since the quiet is counted from the lift itself.
constexpr Millis kLiftCheck = 50ms;

Label& addCardAndTitle(Node& sheet, const SheetLook& look) {
    // The rim sets a dark sheet off from a dark screen.
    if (look.dark) sheet.add<Patch>("", look.box.inset(-2, -2), kSlate, kCardRadius + 6);
    sheet.add<Patch>("", look.box, look.dark ? kInk : kPaper, kCardRadius + 4);
    const bool closable = !look.closeName.empty();
    const Rect box{look.box.x + kInset, look.box.y + 16,
                   look.box.width - 2 * kInset - (closable ? kCloseSide : 0), kCloseSide};
    const TextStyle text = style::kTitle.colored(look.dark ? kWhite : kInk)
                               .aligned(closable ? Align::Left : Align::Centre);
    return sheet.add<Label>("", box, text, look.title);
}

}  // namespace

TouchGuard::TouchGuard(Node& parent, Rect box) : Node(parent, "", box) {
    blockTouches();
    watch();
}

void TouchGuard::watch() {
    const Stage& on = stage();
    if (on.touched()) {
        after(kLiftCheck, [this] { watch(); });
        return;
    }
    const Millis quiet = on.lastLift() ? on.now() - *on.lastLift() : kQuiet;
    if (quiet >= kQuiet) {
        hide();
    } else {
        after(kQuiet - quiet, [this] { watch(); });
    }
}

Scrim::Scrim(Node& parent, std::string name, Color veil)
    : Patch(parent, std::move(name), kStage, veil) {
    blockTouches();
}

Sheet::Sheet(Node& parent, std::string name, const SheetLook& look)
    : Scrim(parent, std::move(name), look.veil),
      title(addCardAndTitle(*this, look)),
      btnClose(add<Button>(
          look.closeName,
          Rect{look.box.right() - kCloseSide - 16, look.box.y + 16, kCloseSide, kCloseSide},
          look.dark ? style::kQuiet : style::kPlain, "", icons::kCross)),
      contentBox(look.box.x + kInset, look.box.y + kTitleHeight, look.box.width - 2 * kInset,
                 look.box.height - kTitleHeight - kInset) {
    btnClose.setVisible(!look.closeName.empty());
}

Panel::Panel(Node& parent, std::string name, const SheetLook& look)
    : Node(parent, std::move(name)), sheet(add<Sheet>("", look)) {
    sheet.onlyIn(State::Open);
    close();
}

void Panel::open() {
    setState(State::Open);
    bringToFront();
}

}  // namespace brivomar
