#pragma once

#include "tools/driver/driver.h"

namespace brivomar {

/// What a player sees at one moment. Valid until the app's next event.
class View {
public:
    explicit View(Driver& driver);

    /// The topmost object, or control, whose path ends in `name`; null for none.
    const StageObject* find(std::string_view name) const;
    const StageObject* control(std::string_view name) const;
    /// A node that shows just that text; null for none.
    const StageObject* saying(std::string_view text) const;
    /// What the object reads; "" when it does not show.
    std::string text(std::string_view name) const;

    /// Every node that shows, and those of them that take a touch, also when they are still shut
    /// because they came up under a finger; bottom to top.
    std::vector<StageObject> nodes;
    std::vector<StageObject> controls;
    /// The module, the screen and the topmost panel with its state: "g1 over leader:2".
    std::string place;
    /// On a game's screen that is neither its menu nor its end, with no panel over it.
    bool inPlay = false;
    /// Nothing is moving.
    bool resting = false;
};

/// The first text that the node or one inside it shows; "" for none.
std::string captionOf(const Node& node);

}  // namespace brivomar
