/*
 * Turns outline texts into path steps and draws them scaled to a box. `drawIcon` parses its texts
 * anew on each call and keeps nothing between calls, and circles become four curves, since a path
 * has no step for them.
 */
#include "ui/icon.h"

#include <algorithm>

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr double kGrid = 24;
/// How far along the tangent the control points of a quarter circle lie, in radii.
constexpr double kCircleControl = 0.5523;

// Reads "-4.5" as 45 over a divisor of 10, then negates it. Without a point the divisor stays 0
// and counts as 1. Only digits, one point and a leading minus are understood.
double parseDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    double value = 0;
    double divisor = 0;
    for (const char character : text.substr(negative ? 1 : 0)) {
        if (character == '.') {
            divisor = 1;
        } else {
            value = value * 10 + (character - '0');
            divisor *= 10;
        }
    }
    return (negative ? -value : value) / std::max(divisor, 1.0);
}

void addCircle(std::vector<PathStep>& path, Point centre, double radius) {
    Point from{radius, 0};
    path.push_back({PathStep::Verb::Move, centre + from});
    for (int quarter = 0; quarter < 4; ++quarter) {
        // A quarter turn: with radius 2, (2, 0) leads to (0, 2), and the fourth quarter ends where
        // the first began.
        const Point to{-from.y, from.x};
        path.push_back({PathStep::Verb::Curve, centre + to, centre + from + to * kCircleControl,
                        centre + to + from * kCircleControl});
        from = to;
    }
    path.push_back({PathStep::Verb::Close});
}

}  // namespace

std::vector<PathStep> parseOutline(std::string_view outline) {
    const std::vector<std::string_view> tokens = split(outline, ' ');
    std::size_t next = 0;
    // Throws `std::out_of_range` when the outline ends in the middle of a command.
    const auto number = [&] { return parseDecimal(tokens.at(next++)); };
    // Braces fix the order, so x is read before y.
    const auto point = [&] { return Point{number(), number()}; };

    std::vector<PathStep> path;
    while (next < tokens.size()) {
        const std::string_view command = tokens[next++];
        if (command == "M") path.push_back({PathStep::Verb::Move, point()});
        if (command == "L") path.push_back({PathStep::Verb::Line, point()});
        if (command == "Z") path.push_back({PathStep::Verb::Close});
        if (command == "C") {
            // Read ahead of the step, which wants the end point first while the text gives it
            // last.
            const Point first = point();
            const Point second = point();
            path.push_back({PathStep::Verb::Curve, point(), first, second});
        }
        if (command == "O") {
            const Point centre = point();
            addCircle(path, centre, number());
        }
    }
    return path;
}

void drawIcon(Canvas& canvas, const Icon& icon, Rect box, Color color) {
    // A box of 60 by 40 gives a side of 40.
    const double side = std::min(box.width, box.height);
    canvas.save();
    canvas.transform(Rect::around(box.centre(), side, side).origin(), side / kGrid);
    if (!icon.fill.empty()) canvas.fillPath(parseOutline(icon.fill), color);
    if (!icon.stroke.empty()) canvas.strokePath(parseOutline(icon.stroke), icon.weight, color);
    canvas.restore();
}

void IconView::setColor(Color newColor) {
    color = newColor;
    redraw();
}

}  // namespace brivomar
