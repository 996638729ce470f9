#pragma once

#include "ui/shapes.h"

namespace brivomar {

/// A track that is filled from the left. The name goes to the filling, whose box grows and shrinks.
class Bar : public Patch {
public:
    /// Starts empty.
    Bar(Node& parent, std::string name, Rect box, Color color, Color track = kSand);

    /// From 0, empty, to 1, full.
    void setFill(double share);

    Patch& filling;
};

/// A heading over the bar `scaler`, which fills once and then calls `done`.
class GetReady : public Node {
public:
    GetReady(Node& parent, std::string name, Point centre, Color accent, Millis length,
             Action done);

    /// Reads "GET READY" unless changed.
    Label& heading;

private:
    Tween growth = tween();
};

}  // namespace brivomar
