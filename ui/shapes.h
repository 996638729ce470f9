#pragma once

#include "ui/icon.h"
#include "ui/theme.h"

namespace brivomar {

/// Draws a rounded face that stands on a darker edge, both inside `area`.
void drawRaised(Canvas& canvas, Rect area, double radius, Color face);

/// A flat, rounded patch of colour.
class Patch : public Node {
public:
    Patch(Node& parent, std::string name, Rect box, Color color, double radius = 0)
        : Node(parent, std::move(name), box), color(color), radius(radius) {}

    void setColor(Color newColor);

protected:
    void paint(Canvas& canvas) const override { canvas.fillRect(area(), radius, color); }

private:
    Color color;
    double radius;
};

/// The empty place of a button that is not there yet.
class Slot : public Patch {
public:
    Slot(Node& parent, Rect box, Color vacant = kSand)
        : Patch(parent, "", box.inset(2, kLip), vacant.withAlpha(0.5), 20) {}
};

/// The raised sheet that words and texts stand on.
class Card : public Node {
public:
    Card(Node& parent, std::string name, Rect box, Color color = kWhite)
        : Node(parent, std::move(name), box), color(color) {}

    void setColor(Color newColor);

protected:
    void paint(Canvas& canvas) const override;

private:
    Color color;
};

/// A small square that bears a letter or an icon: what the logo and the emblems are made of.
class Tile : public Patch {
public:
    Tile(Node& parent, Rect box, Color color, std::string letter, Color ink);
    Tile(Node& parent, Rect box, Color color, Icon icon, Color ink);
};

}  // namespace brivomar
