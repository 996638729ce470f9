/*
 * Fetches the posted scores once and lists them as rows, each with a picture, two lines of text
 * and a GET button. The constructor shows the loading indicator and sends the request, and
 * `onResLoad` replaces the indicator with the rows or with a message. The variant supplies the
 * request's path, the text put in front of the links, and the part of a row that takes presses.
 */
#include "promo/players_list.h"

#include "promo/addresses.h"
#include "promo/linked_picture.h"
#include "runtime/stage.h"
#include "runtime/text.h"
#include "ui/button.h"

namespace brivomar {
namespace {

constexpr double kRowHeight = 92;
constexpr double kRowPitch = kRowHeight + 5;
// Room for seven rows at a pitch of 97, which is 679 units. `holder` clips its children, so rows
// past the seventh are built but not seen.
constexpr Rect kRowArea = row(104, 7 * kRowPitch);
constexpr std::size_t kLongestText = 64;

// Names and scores come from the server, so their length is cut to 64 characters before they reach
// a label.
std::string bounded(const std::string& text) {
    return std::string(firstCharacters(text, kLongestText));
}

class PhotoHolder : public LinkedPicture {
public:
    PhotoHolder(Node& parent, double top, PlayersVariant::Target target, Color accent)
        : LinkedPicture(parent, "PhotoHolder", {0, top, kRowArea.width, kRowHeight}, {14, 14}),
          tf(add<Label>("tf", Rect{88, 13, 250, 34}, TextStyle{23, kInk, Align::Left})),
          tfd(add<Label>("tfd", Rect{88, 46, 250, 28}, TextStyle{18, kMuted, Align::Left})) {
        auto& btnGet =
            add<Button>("btnGet", Rect{346, 19, 80, 52}, ButtonStyle{accent}.sized(19), "GET");
        if (target == PlayersVariant::Target::WholeRow) {
            opensLink(*this);
        } else {
            // The picture and the button get separate handlers for the same address, and the rest
            // of the row takes no press.
            opensLink(bc);
            opensLink(btnGet);
        }
    }

    Label& tf;
    Label& tfd;
};

}  // namespace

PlayersList::PlayersList(Node& parent, const Settings& settings, const PlayersVariant& variant,
                         Color accent)
    : Node(parent, "hholder"),
      variant(variant),
      accent(accent),
      holder(add<Node>("holder", kRowArea)),
      mcLoading(add<LoadingIndicator>("mcLoading", kStage.centre())) {
    holder.clipChildren();
    myLoaderRes.getVariables(
        settings.server + std::string(variant.path) + freshQuery(stage().random),
        [this](const std::optional<Variables>& reply) {
            if (reply) onResLoad(*reply);
        });
}

void PlayersList::onResLoad(const Variables& reply) {
    mcLoading.hide();
    double spacerY = 0;
    for (const auto& player : reply.rows({"nick", "score", "image", "link"}, kMostListEntries)) {
        auto& entry = holder.add<PhotoHolder>(spacerY, variant.target, accent);
        // Places are given out in reply order and stay fixed: the third row is at 194. A row that
        // hides itself because its picture failed leaves its place blank.
        spacerY += kRowPitch;
        entry.tf.setText(bounded(player[0]));
        entry.tfd.setText("scored " + bounded(player[1]) + " points!");
        // The prefix and the link are joined unchecked here; `openUntrusted` looks at the scheme
        // of the joined address at the press.
        entry.loadImage(player[2], std::string(variant.linkPrefix) + player[3]);
    }
    if (holder.children().empty()) {
        add<Label>("", mcLoading.box(), style::kMessage.colored(kMuted), "NO SCORES YET");
    }
}

}  // namespace brivomar
