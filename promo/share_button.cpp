/*
 * Puts the score and the store page into a message and passes it to the system. If the system
 * could only copy the message, a notice on the page says so and removes itself after 2.5 seconds.
 */
#include "promo/share_button.h"

#include "promo/promo_icons.h"
#include "runtime/stage.h"
#include "ui/shapes.h"

namespace brivomar {
namespace {

constexpr const char* kAppName = "Brivomar";
constexpr Millis kNoticeTime = 2500ms;

/// Lets touches through, and goes by itself.
class ClipboardNotice : public Patch {
public:
    explicit ClipboardNotice(Node& parent) : Patch(parent, "", {36, 606, 408, 84}, kInk, 24) {
        // The inset of 3 leaves a dark rim, and the radius of 21 is the outer 24 less that inset,
        // so the rim is equally wide round the corners.
        add<Patch>("", area().inset(3, 3), kWhite.mixed(kGold, 0.35), 21);
        add<Label>("notice", area().inset(18, 10), style::kMessage.sized(20),
                   "Copied to the clipboard.\nPaste it into a message to share it.");
        after(kNoticeTime, [this] { remove(); });
    }
};

}  // namespace

ShareButton::ShareButton(Node& parent, Rect box, ButtonStyle style, const Settings& settings,
                         std::function<std::string()> score)
    : Button(parent, "btnShare", box, style, "SHARE", icons::kShare),
      page(parent),
      settings(settings) {
    // `score` is called at the press and not when the button is built, so the message carries the
    // score of that moment.
    onPress([this, score = std::move(score)] { share(score()); });
}

void ShareButton::share(const std::string& score) {
    const std::string title = std::string("Will you beat my score in ") + kAppName + "?";
    const std::string message = "I just scored " + score + " points in " + kAppName +
                                "! Can you beat my score? Download: " + settings.storePage;
    if (stage().platform.system.share(title, message) == SharedVia::Clipboard) {
        // Added to the button's parent, because the notice's box is given in the page's
        // coordinates and lies outside the button.
        page.add<ClipboardNotice>();
    }
}

}  // namespace brivomar
