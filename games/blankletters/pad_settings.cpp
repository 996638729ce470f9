/*
 * Offers the three pad layouts as a column of buttons, each with a sample of its letters, and
 * saves the one pressed. The game's keyboard value is the only record of the choice: markStored
 * reads it back to set the look of the buttons, both on opening and after each press.
 */
#include "games/blankletters/pad_settings.h"

#include "runtime/text.h"

namespace brivomar::blankletters {
namespace {

constexpr double kChoiceHeight = 116;
constexpr double kSampleWidth = 190;

}  // namespace

PadSettings::PadSettings(Node& parent, BlankLettersGame& game)
    : Panel(parent, "mcKeyb",
            {.box = {16, 94, 448, 480}, .title = "CHOOSE YOUR PAD", .closeName = "btnClose"}),
      game(game) {
    // The calls follow the numbers of the layouts, because markStored finds a button by its
    // layout's number less one.
    addChoice(PadLayout::Alphabet, "A TO Z\nTILES", "ABCDEFG\nHIJKLMN\nOPQRSTU\nVWXYZ");
    addChoice(PadLayout::QwertyTiles, "QWERTY\nTILES", "QWERTYU\nIOPASDF\nGHJKLZX\nCVBNM");
    addChoice(PadLayout::Keyboard, "KEYBOARD", "QWERTYUIOP\nASDFGHJKL\nZXCVBNM");
    markStored();
    sheet.btnClose.onPress([this] {
        this->game.click();
        close();
    });
}

// Layout numbers count from 1, so layout 1 stands at the top of the content area and layout 3 lies
// two steps of kChoiceHeight + kGap below it.
void PadSettings::addChoice(PadLayout layout, std::string title, std::string sample) {
    const int num = static_cast<int>(layout);
    const Rect room = sheet.content();
    auto& button = sheet.add<Button>(
        numbered("btn", num),
        Rect{room.x, room.y + (num - 1) * (kChoiceHeight + kGap), room.width, kChoiceHeight},
        style::kPlain);
    button.onPress([this, layout] { setKey(layout); });
    choices.push_back(&button);

    const Rect face = button.face();
    const Rect ring = Rect::around({34, face.centre().y}, 36, 36);
    button.add<Patch>("", ring, kSand, ring.width);
    // The tick shares the patch's rectangle and appears only in the stored state; the other
    // buttons show the bare patch.
    button.add<Tile>(ring, game.accent, icons::kTick, kWhite).onlyIn(Choice::Stored);
    button.add<Label>("", Rect{66, 0, 136, face.height},
                      style::kTitle.sized(22).aligned(Align::Left), std::move(title));
    button.add<Label>("", Rect{face.width - kSampleWidth - 8, 6, kSampleWidth, face.height - 12},
                      TextStyle{.size = 16, .color = kMuted, .cell = 1.1}, std::move(sample));
}

// The save comes before the marking, since markStored looks at game.keyboard and not at the
// pressed button.
void PadSettings::setKey(PadLayout layout) {
    game.click();
    game.saveKeyboard(layout);
    markStored();
}

// A keyboard value outside the three layouts makes at() throw instead of marking a wrong button.
void PadSettings::markStored() {
    const Button* stored = choices.at(static_cast<std::size_t>(game.keyboard) - 1);
    for (Button* button : choices) {
        button->setState(button == stored ? Choice::Stored : Choice::Other);
        button->setStyle({.face = button == stored ? tint(game.accent) : kWhite});
    }
}

}  // namespace brivomar::blankletters
