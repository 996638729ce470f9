#pragma once

#include "promo/settings.h"
#include "ui/button.h"

namespace brivomar {

/// `btnPhoneMore`, at the foot of an "over" screen. It asks the server once which app to offer,
/// and takes presses only when it has an offer.
class PhoneMoreButton : public Button {
public:
    /// What becomes of the button when its request fails.
    enum class WhenFailed { Dim, Hide };

    PhoneMoreButton(Node& parent, const Settings& settings, WhenFailed whenFailed);

private:
    void showAd(const std::string& server);
    void onResLoad(const Variables& reply);
    void errorHandler();

    WhenFailed whenFailed;
    Request myLoaderRes = request();
};

}  // namespace brivomar
