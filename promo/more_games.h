#pragma once

#include "promo/settings.h"
#include "ui/panel.h"

namespace brivomar {

/// The square that stands for an app in a list, at the left end of a row `height` tall.
void addAppTile(Node& row, double height, const std::string& title, Color color);

/// `mcMore`: a panel of links to the maker's apps, a row for each, and to the maker's web site.
class MoreGames : public Panel {
public:
    MoreGames(Node& parent, const Settings& settings, Color accent);

private:
    void addApp(Rect box, const OtherApp& app);

    Color accent;
    int links = 0;
};

}  // namespace brivomar
