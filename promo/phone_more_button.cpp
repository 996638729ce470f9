/*
 * Asks the server for an app to offer as soon as the button is built. A usable reply installs the
 * press handler; a failed request dims or hides the button, as `whenFailed` says. A reply without
 * an offer leaves the button as it is, with no handler.
 */
#include "promo/phone_more_button.h"

#include "promo/addresses.h"
#include "promo/promo_icons.h"
#include "runtime/stage.h"

namespace brivomar {
namespace {

constexpr Rect kBox = row(728, 56);
constexpr double kFailedAlpha = 0.6;
constexpr std::string_view kIdMark = "?id=";

}  // namespace

PhoneMoreButton::PhoneMoreButton(Node& parent, const Settings& settings, WhenFailed whenFailed)
    : Button(parent, "btnPhoneMore", kBox, style::kPlain.sized(18), "TRY ANOTHER OF OUR APPS",
             icons::kOutward),
      whenFailed(whenFailed) {
    showAd(settings.server);
}

void PhoneMoreButton::showAd(const std::string& server) {
    myLoaderRes.get(
        server + "promo/loadAndroidIcon.php?num" + shortestDecimal(stage().random.unit()),
        [this](const std::optional<std::string>& body) {
            // Just a missing body counts as a failed request. One that does not decode changes
            // nothing.
            if (!body) {
                errorHandler();
            } else if (const auto reply = Variables::decode(*body)) {
                onResLoad(*reply);
            }
        });
}

void PhoneMoreButton::onResLoad(const Variables& reply) {
    const std::string page = reply.get("link").value_or("");
    const auto mark = page.find(kIdMark);
    // The image is not drawn here, but a reply that lacks one is treated as no offer.
    if (reply.get("image").value_or("").empty() || mark == std::string::npos) return;
    onPress([this, link = marketLink(page.substr(mark + kIdMark.size()))] {
        openUntrusted(stage().platform.system, link);
    });
}

void PhoneMoreButton::errorHandler() {
    if (whenFailed == WhenFailed::Dim) {
        setAlpha(kFailedAlpha);
    } else {
        hide();
    }
}

}  // namespace brivomar
