#pragma once

#include "ui/button.h"

namespace brivomar {

/// A menu's button for one mode or level: a numbered tile, a title, and a smaller line beneath.
class ModeButton : public Button {
public:
    /// The line beneath is `detail`, which starts without a name.
    ModeButton(Node& parent, std::string name, Rect box, Color accent, std::string number,
               std::string title, std::string detailText);

    Label& detail;
};

}  // namespace brivomar
