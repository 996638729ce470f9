#pragma once

#include "promo/settings.h"
#include "ui/button.h"

namespace brivomar {

/// `btnShare`: hands an invitation to beat a score to the device's share sheet. Where the message
/// goes to the clipboard instead, a brief notice over `parent` says so.
class ShareButton : public Button {
public:
    /// `score` is asked at each press.
    ShareButton(Node& parent, Rect box, ButtonStyle style, const Settings& settings,
                std::function<std::string()> score);

private:
    void share(const std::string& score);

    Node& page;
    const Settings& settings;
};

}  // namespace brivomar
