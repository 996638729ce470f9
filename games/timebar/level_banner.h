#pragma once

#include "ui/shapes.h"

namespace brivomar::timebar {

/// Names the level in the header: `tf_level` slides in, a line flashes under it, and it stays.
class LevelBanner : public Node {
public:
    LevelBanner(Node& parent, Rect box, std::string text);

private:
    void pose(double progress);

    Label& tf_level;
    Patch& underline = add<Patch>("", Rect(), kGold, 2);
    Tween entrance = tween();
};

}  // namespace brivomar::timebar
