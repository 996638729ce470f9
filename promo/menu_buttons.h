#pragma once

#include "runtime/store.h"
#include "ui/button.h"

namespace brivomar {

/// `btnMore`: leads to the maker's other apps.
class MoreGamesButton : public Button {
public:
    MoreGamesButton(Node& parent, Rect box, ButtonStyle style, Action showOur);
};

/// `btnRate`: hidden until it is offered, and again from the press on.
class RateButton : public Button {
public:
    /// `rate` is to set the store's `rated`.
    RateButton(Node& parent, Rect box, ButtonStyle style, const GameStore& store, Action rate);

    /// Shows the button, unless the app has been rated.
    void offer() { setVisible(store.number("rated") == 0); }

private:
    const GameStore& store;
};

}  // namespace brivomar
