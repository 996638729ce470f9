#pragma once

#include <vector>

#include "ui/icon.h"
#include "ui/theme.h"

namespace brivomar {

/// The hearts `l0`, `l1`, ... over their empty places, and `tf_extralives` for lives beyond them.
class LifeRow : public Node {
public:
    /// The states of `l0`.
    enum class Look { Plain = 1, LastLife };

    /// Starts with every heart shown. The name goes to the hearts, and `centre` is their middle.
    LifeRow(Node& parent, std::string name, Point centre, int hearts, Color vacant = kSand);

    void setLives(std::int64_t lives);
    Node& heart(int index) const { return *icons.at(index); }

protected:
    void paint(Canvas& canvas) const override;

private:
    Color vacant;
    std::vector<Node*> icons;
    Label& tf_extralives;
};

}  // namespace brivomar
