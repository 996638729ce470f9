/*
 * Plays the whole intro from one tween and opens the menu when it ends. `step()` works out the
 * positions anew from the progress alone, using overlapping time windows for the drop, swap, tick
 * and rise.
 */
#include "launcher/intro_screen.h"

#include <cmath>

#include "launcher/menu_screen.h"

namespace brivomar {
namespace {

constexpr int kSteps = 105;
constexpr double kLogoTop = 320;
constexpr double kHalfTurn = 3.141592653589793;
/// This letter and the next land in each other's places.
constexpr int kSwapped = 1;

}  // namespace

IntroScreen::IntroScreen(Launcher& launcher)
    : Screen(launcher, ""), logo(add<Logo>(launcher.games)), praise(add<Node>("", row(420, 130))) {
    praise.add<Patch>("", Rect::around({220, 36}, 64, 64), kRight, 32)
        .add<IconView>("", Rect{13, 13, 38, 38}, icons::kTick, kWhite);
    praise.add<Label>("", Rect{0, 86, 440, 40}, style::kTitle.colored(kGold),
                      "EIGHT WAYS TO SPELL IT RIGHT");
    introClip.start(
        frames(kSteps), [this](double progress) { step(progress); },
        [&launcher] { gotoScreen<MenuScreen>(launcher); });
}

void IntroScreen::step(double progress) {
    const double swap = easeOut(phase(progress, 0.42, 0.62));
    for (int index = 0; index < static_cast<int>(logo.tiles.size()); ++index) {
        Point place = Logo::placeOf(index).origin();
        if (index == kSwapped || index == kSwapped + 1) {
            // Gives the partner's index, 3 - index: 1 yields 2, and 2 yields 1.
            const int other = 2 * kSwapped + 1 - index;
            // Zero at both ends and 46 at the middle. The sign differs between the two letters, so
            // one passes above and the other below.
            const double arc = std::sin(swap * kHalfTurn) * 46 * (other - index);
            place = between(Logo::placeOf(other).origin(), place, swap) - Point{0, arc};
        }
        // Each letter starts 0.025 after the one before: index 3 falls from 0.075 to 0.275. A
        // letter past index 8 would still be falling when the swap begins at 0.42.
        const double drop = easeOutBack(phase(progress, index * 0.025, 0.2 + index * 0.025));
        logo.tiles[index]->moveTo(place - Point{0, (kLogoTop + 70) * (1 - drop)});
    }

    const double rise = easeOut(phase(progress, 0.87, 1));
    logo.moveTo({Logo::kBox.x, between(kLogoTop, Logo::kBox.y, rise)});
    praise.setScale(easeOutBack(phase(progress, 0.52, 0.66)), {220, 36});
    praise.setAlpha(1 - rise);
}

void IntroScreen::paint(Canvas& canvas) const {
    canvas.fillRect(area(), 0, kInk);
}

}  // namespace brivomar
