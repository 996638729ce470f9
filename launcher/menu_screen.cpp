/*
 * Builds the menu from the launcher's games and matches its offers to the overall score. The
 * constructor lays down the logo, the total, the game grid and the tools, and then calls
 * `checkTotal`, which compares the total with the stored `best`. Every tool starts in the same
 * box; `arrangeTools` then splits that row among the visible ones.
 */
#include "launcher/menu_screen.h"

#include <algorithm>

#include "launcher/logo.h"
#include "promo/link_button.h"
#include "promo/share_button.h"
#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr Rect kFirstGameRow = row(174, 122);
constexpr double kGameRowPitch = 132;
constexpr Rect kToolRow = row(712, 70);
constexpr ButtonStyle kTool = style::kQuiet.sized(15);

}  // namespace

MenuScreen::MenuScreen(Launcher& launcher)
    : Screen(launcher, "menu"),
      launcher(launcher),
      btnRate(add<RateButton>(kToolRow, kTool, launcher.sopic, [this] {
          arrangeTools();
          this->launcher.rate();
      })) {
    launcher.gameMode = 1;
    add<Logo>(launcher.games);
    add<Label>("tf_overall", Rect{24, 102, 296, 52},
               style::kTitle.colored(kWhite).aligned(Align::Left),
               "OVERALL: " + std::to_string(launcher.overall()));
    for (int num = 1; num <= static_cast<int>(launcher.games.size()); ++num) addGameButton(num);

    // The total is read at the press, not when the menu is built.
    btnSubmit.onPress([&launcher] { launcher.submit(launcher.overall()); });
    addTools();
    // This comes after `addTools`, because `arrangeTools` can only place what is already in
    // `tools`.
    checkTotal();
}

void MenuScreen::addGameButton(int num) {
    const GameCover& cover = launcher.games[num - 1].cover;
    // Numbers start at 1 and fill two columns: game 4 gets grid row 1 and column 1, which is 132
    // below the first row.
    const int gridRow = (num - 1) / 2;
    const Rect box = column(kFirstGameRow.moved(0, gridRow * kGameRowPitch), (num - 1) % 2, 2);
    auto& button =
        add<Button>(numbered("g", num), box, ButtonStyle{.face = cover.accent, .radius = 22},
                    std::string(cover.title));
    button.caption.setBox({10, 78, box.width - 20, 30});
    const Rect emblem = GameCover::kEmblemBox;
    cover.addEmblem(button.add<Node>("", emblem.moved((box.width - emblem.width) / 2, 14)));
    button.onPress([this, num] { launcher.chooseGame(num); });
}

void MenuScreen::addTools() {
    auto& btnRes = add<Button>("btnRes", kToolRow, kTool, "SCORES", icons::kTrophy);
    btnRes.onPress([this] { launcher.showTables(); });
    // The order here is the order in the row, from the left.
    tools = {&btnRes,
             &add<ShareButton>(kToolRow, kTool, launcher.settings,
                               [this] { return std::to_string(launcher.overall()); }),
             &add<MoreGamesButton>(kToolRow, kTool, [this] { launcher.showOur(); }),
             &add<LinkButton>("btnBest", kToolRow, kTool, launcher.settings.bestApp), &btnRate};
}

void MenuScreen::arrangeTools() {
    const auto count = std::count_if(tools.begin(), tools.end(),
                                     [](const Button* tool) { return tool->visible(); });
    int place = 0;
    for (Button* tool : tools) {
        // `place` advances only for visible tools, so a hidden one leaves no gap.
        if (tool->visible()) tool->place(column(kToolRow, place++, static_cast<int>(count), 8));
    }
}

void MenuScreen::checkTotal() {
    const Number overall = launcher.overall();
    // An equal total is no new best: with 120 stored, 120 offers nothing and 121 does.
    const bool beatsBest = launcher.sopic.number("best") < overall;
    btnSubmit.setVisible(beatsBest && overall != 0);
    if (beatsBest) btnRate.offer();
    // The row is laid out after the offer, since the layout counts the tools that are visible by
    // then.
    arrangeTools();
}

void MenuScreen::paint(Canvas& canvas) const {
    canvas.fillRect(area(), 0, kInk);
}

}  // namespace brivomar
