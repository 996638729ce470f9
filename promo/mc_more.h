#pragma once

#include "promo/settings.h"
#include "ui/panel.h"

namespace brivomar {

/// The overlay that shows the maker's other apps.
class McMore : public Sheet {
public:
    enum class State { Grid = 1 };

    /// `close` is to remove the overlay.
    McMore(Node& parent, std::string name, const Settings& settings, Action close);

private:
    void loadMore();
    void closeMore();
    void initButtons();

    const Settings& settings;
    Action close;
    Node& page;
    Button& btnClose2;
};

}  // namespace brivomar
