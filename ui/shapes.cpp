/*
 * Draws the flat and raised surfaces that other controls are built from. Each shape keeps its
 * colour and reads it when it paints, so the setters store the new one and ask for a redraw.
 */
#include "ui/shapes.h"

#include <algorithm>

namespace brivomar {
namespace {

constexpr double kTileRounding = 0.22;

}  // namespace

// For a height of 60 and a radius of 10 the foot is 25 high. Its own rounded top then ends where
// the face, 55 high, begins to round, so it stays hidden and only the lip shows.
void drawRaised(Canvas& canvas, Rect area, double radius, Color face) {
    // Only the foot of the edge shows, so only that much of it is drawn.
    const double foot = std::min(area.height - kLip, 2 * radius + kLip);
    canvas.fillRect({area.x, area.bottom() - foot, area.width, foot}, radius,
                    face == kWhite ? kSand : shade(face));
    canvas.fillRect({area.x, area.y, area.width, area.height - kLip}, radius, face);
}

void Patch::setColor(Color newColor) {
    color = newColor;
    redraw();
}

void Card::setColor(Color newColor) {
    color = newColor;
    redraw();
}

void Card::paint(Canvas& canvas) const {
    drawRaised(canvas, area(), kCardRadius, color);
}

Tile::Tile(Node& parent, Rect box, Color color, std::string letter, Color ink)
    : Patch(parent, "", box, color, box.width * kTileRounding) {
    add<Label>("", area(), TextStyle{box.width * 0.68, ink}, std::move(letter));
}

Tile::Tile(Node& parent, Rect box, Color color, Icon icon, Color ink)
    : Patch(parent, "", box, color, box.width * kTileRounding) {
    // Leaves the icon 64% of the tile's width, about 27 units in a tile of 42.
    add<IconView>("", area().inset(box.width * 0.18, box.width * 0.18), icon, ink);
}

}  // namespace brivomar
