/*
 * Runs the overlay around an `AppGrid`. The RELOAD button and the grid's own tabs both end in
 * `loadMore`, which swaps the grid for a new one that asks the server again. Closing goes through
 * two timers: one enables the close buttons after the overlay has opened, the other delays the
 * owner's `close` after a release.
 */
#include "promo/mc_more.h"

#include "promo/app_grid.h"

namespace brivomar {
namespace {

/// The touch that opened the overlay, or a quick second one, must not close it again.
constexpr Millis kArmingTime = 500ms;
constexpr Millis kCloseDelay = 250ms;

constexpr Rect kSheet{16, 24, 448, 752};
constexpr Rect kGrid{40, 108, 400, 573};
constexpr Rect kFoot{40, 696, 400, 58};

}  // namespace

McMore::McMore(Node& parent, std::string name, const Settings& settings, Action close)
    : Sheet(parent, std::move(name),
            {.box = kSheet, .title = "OUR OTHER APPS", .closeName = "btnClose"}),
      settings(settings),
      close(std::move(close)),
      page(add<Node>("")),
      btnClose2(
          add<Button>("btnClose2", column(kFoot, 1, 2), style::kPlain, "CLOSE", icons::kCross)) {
    setState(State::Grid);
    add<Button>("btnMore", column(kFoot, 0, 2), style::kPlain, "RELOAD", icons::kAgain)
        .onPress([this] { loadMore(); });
    for (Button* button : {&btnClose, &btnClose2}) {
        button->onRelease([this] { closeMore(); });
        // Both buttons stay disabled until `initButtons` runs, so a release before that must not
        // reach `closeMore`.
        button->setEnabled(false);
    }
    after(kArmingTime, [this] { initButtons(); });
    loadMore();
}

void McMore::loadMore() {
    // After a press on a tab, this runs from inside the old grid's `chooseTyp`, which therefore
    // does nothing more once it has called `reload`.
    page.removeChildren();
    page.add<AppGrid>(kGrid, settings, [this] { loadMore(); });
}

void McMore::closeMore() {
    after(kCloseDelay, close);
}

void McMore::initButtons() {
    btnClose.setEnabled(true);
    btnClose2.setEnabled(true);
}

}  // namespace brivomar
