#pragma once

#include <vector>

#include "launcher/launcher.h"
#include "promo/menu_buttons.h"

namespace brivomar {

/// The launcher's menu: the eight games, the overall score, and a row of tools.
class MenuScreen : public Screen {
public:
    explicit MenuScreen(Launcher& launcher);

    /// Offers to post the overall score, and to rate the app, while that score is a new best.
    void checkTotal();

protected:
    void paint(Canvas& canvas) const override;

private:
    void addGameButton(int num);
    void addTools();
    void arrangeTools();

    Launcher& launcher;
    std::vector<Button*> tools;
    Button& btnSubmit = add<Button>("btnSubmit", Rect{330, 102, 130, 56}, style::kOffer, "SUBMIT");
    RateButton& btnRate;
};

}  // namespace brivomar
