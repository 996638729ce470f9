#pragma once

#include "ui/button.h"
#include "ui/shapes.h"

namespace brivomar {

/// Dims the whole stage and swallows every touch that misses its children.
class Scrim : public Patch {
public:
    Scrim(Node& parent, std::string name, Color veil = kVeil);
};

struct SheetLook {
    Rect box{16, 110, 448, 580};
    std::string title;
    /// The name of the close button in the top right corner; "" for none.
    std::string closeName;
    /// Ink in place of paper.
    bool dark = false;
    Color veil = kVeil;
};

/// A titled sheet over a scrim. Its children are placed in stage units.
class Sheet : public Scrim {
public:
    Sheet(Node& parent, std::string name, const SheetLook& look);

    /// The room below the title, inside the margins.
    Rect content() const { return contentBox; }

    Label& title;
    /// For the owner to wire; hidden on a sheet without a close button.
    Button& btnClose;

private:
    Rect contentBox;
};

/// A sheet that stays on its screen and opens and closes there.
class Panel : public Node {
public:
    enum class State { Closed = 1, Open };

    Panel(Node& parent, std::string name, const SheetLook& look);

    /// Also brings it to the front.
    void open();
    void close() { setState(State::Closed); }
    bool isOpen() const { return inState(State::Open); }

    Sheet& sheet;
};

}  // namespace brivomar
