#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/node.h"

namespace brivomar {

/// A node that shows. Valid until the app's next event.
struct StageObject {
    /// Whether it has a pointer handler, and a touch at its centre reaches it.
    bool pressable() const;
    /// The same, but also while it is shut because it came up under a finger (see
    /// `TouchGuard::kWait`).
    bool landedOn() const;
    /// Whether it has a name, and its path ends in the whole names of `name`.
    bool isCalled(std::string_view name) const;

    /// The names of its named ancestors and its own, joined by dots.
    std::string path;
    const Node* node = nullptr;
    /// Its own opacity times those of its ancestors.
    double alpha = 1;
};

/// The named nodes that show, bottom to top.
std::vector<StageObject> listObjects(const Stage& stage);

/// Every node that shows, bottom to top. An unnamed one has the path of its parent.
std::vector<StageObject> listNodes(const Stage& stage);

/// The topmost object whose path ends in the whole names of `name`.
std::optional<StageObject> findObject(const Stage& stage, std::string_view name);

}  // namespace brivomar
