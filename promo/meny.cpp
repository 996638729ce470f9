/*
 * Lays out a bar of three buttons along the foot of its parent, with a captioned strip above them.
 * The first two buttons run the owner's actions, and the third is handled here by `quit`.
 */
#include "promo/meny.h"

#include "runtime/stage.h"
#include "runtime/text.h"
#include "ui/button.h"
#include "ui/shapes.h"

namespace brivomar {
namespace {

constexpr int kButtons = 3;
constexpr double kButtonHeight = 68;
constexpr double kStripHeight = 42;
constexpr double kSeam = 1;

}  // namespace

Meny::Meny(Node& parent, Color accent, Actions actions)
    : Node(parent, "Meny", parent.area()), accent(accent) {
    const double width = area().width;
    // Counted from the foot: 68 for the buttons, 1 for the seam and 42 for the strip, so the strip
    // starts 111 above the lower edge.
    const Rect strip{0, area().height - kButtonHeight - kSeam - kStripHeight, width, kStripHeight};
    // Starts one seam above the strip and lies behind the gaps, so the seams between the parts
    // show in the paper colour.
    add<Patch>("bc", Rect{0, strip.y - kSeam, width, kButtonHeight + kStripHeight}, kPaper)
        .blockTouches();
    add<Patch>("btnOur", strip, kInk);
    add<Label>("btn_moreOur", strip.inset(kMargin, 0), style::kCaption.colored(kWhite),
               "ENJOYING THIS GAME?");

    addButton(0, "btn_more", "MORE GAMES", std::move(actions.openMore));
    addButton(1, "btn_rate", "RATE IT", std::move(actions.rateGame));
    addButton(2, "btn_quit", "STOP SOUNDS\nAND CLOSE", [this] { quit(); });
}

void Meny::addButton(int index, std::string labelName, std::string caption, Action action) {
    const double width = area().width / kButtons;
    // In an area 480 wide the buttons are 160 wide and start at 0, 161 and 322.
    const Rect box{index * (width + kSeam), area().height - kButtonHeight, width, kButtonHeight};
    add<Button>(numbered("btn", index + 1), box,
                ButtonStyle{.face = accent, .radius = 0, .flat = true})
        .onPress(std::move(action));
    add<Label>(std::move(labelName), box.inset(10, 6), TextStyle{18, kWhite}, std::move(caption));
}

void Meny::quit() {
    // The mixer belongs to the stage, so this silences the game's sounds as well.
    stage().mixer.stopAll();
    remove();
}

}  // namespace brivomar
