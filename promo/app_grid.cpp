/*
 * Shows a list of apps from the server as a grid of tiles under two tabs. The constructor reads
 * the stored tab, builds the tabs and sends the request; the reply then fills `holder` with tiles
 * and a closing line of text. A press on a tab does not change the grid in place: it stores the
 * choice and calls `reload`, and the replacement grid reads that choice from the store.
 */
#include "promo/app_grid.h"

#include "promo/addresses.h"
#include "promo/linked_picture.h"
#include "runtime/stage.h"
#include "runtime/text.h"
#include "ui/button.h"

namespace brivomar {
namespace {

enum class Tab { NotChosen = 1, Chosen };
enum class List { Android = 1, Premium };

constexpr const char* kTyp = "typ";
constexpr const char* kAndroid = "android";
constexpr const char* kPremium = "premium";

constexpr double kTabHeight = 56;
constexpr double kTilesTop = 72;
constexpr int kTilesInRow = 4;
constexpr Rect kTile{0, 0, 91, 114};
// Tiles 91 wide at a pitch of 103 leave gaps of 12, so a row of four takes 3 * 103 + 91 = 400
// units. Rows are 114 + 15 = 129 apart. Change `kTilesInRow` or the tile's width together with the
// width of the box that the owner passes.
constexpr Point kTilePitch{103, kTile.height + 15};

class AppTile : public LinkedPicture {
public:
    AppTile(Node& parent, Rect box, List list)
        : LinkedPicture(parent, "PhotoHolder___loading", box, {(box.width - kSide) / 2, 10}) {
        const ButtonStyle look = list == List::Premium ? style::kOffer : ButtonStyle{kRight};
        add<Button>(
            "btnGet", Rect{10, 76, box.width - 20, 26},
            ButtonStyle{
                .face = look.face, .ink = look.ink, .textSize = 15, .radius = 13, .flat = true},
            "GET", list == List::Premium ? icons::kStar : Icon{})
            .setState(list);
        opensLink(*this);
    }
};

}  // namespace

AppGrid::AppGrid(Node& parent, Rect box, const Settings& settings, Action reload)
    : Node(parent, "hholders___loading", box),
      reload(std::move(reload)),
      sopicc(stage().stores.open({"typ", {{FirstRun::Absent, {{kTyp, kAndroid}}}}})),
      holder(add<Node>("holder", Rect{0, kTilesTop, box.width, box.height - kTilesTop})),
      mcLoading(add<LoadingIndicator>("mcLoading", area().centre())) {
    holder.clipChildren();
    addTab(0, kAndroid);
    addTab(1, kPremium);
    myLoaderRes.getVariables(settings.server + "promo/loadAndroidMore.php" +
                                 freshQuery(stage().random) + "&typ=" + sopicc.text(kTyp),
                             [this](const std::optional<Variables>& reply) {
                                 if (reply) onResLoad(*reply);
                             });
}

void AppGrid::addTab(int index, const std::string& num) {
    // The look comes from the store and is settled once, when the tab is built.
    const bool chosen = sopicc.text(kTyp) == num;
    auto& tab =
        add<Button>(numbered("b", index + 1), column({0, 0, area().width, kTabHeight}, index, 2),
                    chosen ? style::kQuiet : style::kPlain, upperCase(num));
    tab.setState(chosen ? Tab::Chosen : Tab::NotChosen);
    tab.onPress([this, num] { chooseTyp(num); });
}

void AppGrid::chooseTyp(const std::string& typ) {
    // The choice has to be stored before `reload`, because the new grid reads it in its
    // constructor. `reload` comes last, since it is to replace this grid.
    sopicc.save(kTyp, typ);
    reload();
}

void AppGrid::onResLoad(const Variables& reply) {
    mcLoading.hide();
    // Any stored text other than `premium` counts as the Android list.
    const List list = sopicc.text(kTyp) == kPremium ? List::Premium : List::Android;
    int placed = 0;
    for (const auto& app : reply.rows({"image", "link"}, kMostListEntries)) {
        // With four in a row, the app at `placed` 5 goes to row 1, column 1, which is (103, 129).
        const int gridRow = placed / kTilesInRow;
        const Rect box = kTile.moved(placed % kTilesInRow * kTilePitch.x, gridRow * kTilePitch.y);
        // The fields come in the order of the names given to `rows`, so `app[0]` is the image and
        // `app[1]` the link, used here as a bare app id.
        holder.add<AppTile>(box, list).loadImage(app[0], marketLink(app[1]));
        ++placed;
    }
    // Rounds up, so that the text stands below a row that is only partly filled: five apps make (5
    // + 3) / 4 = 2 rows and put it at 258. No apps make no rows, and the text stands at the top.
    const int rows = (placed + kTilesInRow - 1) / kTilesInRow;
    holder.add<Label>("", Rect{0, rows * kTilePitch.y, area().width, 60},
                      style::kMessage.sized(19).colored(kMuted),
                      placed > 0 ? "Tap an app to see it in the store." : "NO APPS HERE YET");
}

}  // namespace brivomar
