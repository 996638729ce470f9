/*
 * Describes icons as short texts of drawing commands and offers two ways to show them: `drawIcon`
 * for code that already has a canvas, and `IconView` as a node of its own. The constants below are
 * views of string literals, so icons can be copied freely without copying any outline.
 */
#pragma once

#include <string_view>
#include <vector>

#include "runtime/node.h"

namespace brivomar {

/// A small picture on a grid of 24 by 24. Its outlines are commands and numbers separated by
/// spaces: "M x y" moves, "L x y" draws a line, "C x1 y1 x2 y2 x y" a curve, "O x y r" a circle,
/// and "Z" closes.
struct Icon {
    // Not owned: the text must outlive the icon, as a literal does.
    std::string_view stroke;
    // Drawn before the stroke, which therefore lies on top.
    std::string_view fill;
    // The stroke's thickness in units of the grid; the filling ignores it.
    double weight = 2.6;

    // The weight does not count, so a default `Icon` is empty, and a button takes it to mean no
    // icon.
    constexpr bool empty() const { return stroke.empty() && fill.empty(); }
    // Compares the characters of the outlines and the weight, so equal texts at different
    // addresses match.
    constexpr bool operator==(const Icon&) const = default;
};

// Each segment needs its own letter: in "L 1 2 3 4" the 3 and 4 are taken for unknown commands and
// skipped. A command that lacks numbers at the end throws `std::out_of_range`.
std::vector<PathStep> parseOutline(std::string_view outline);

/// Draws `icon` as large as fits in the middle of `box`.
void drawIcon(Canvas& canvas, const Icon& icon, Rect box, Color color);

// Shows one icon, fitted into its area. The icon stays the same for the life of the node; only the
// colour can change.
class IconView : public Node {
public:
    IconView(Node& parent, std::string name, Rect box, Icon icon, Color color)
        : Node(parent, std::move(name), box), icon(icon), color(color) {}

    void setColor(Color newColor);

protected:
    void paint(Canvas& canvas) const override { drawIcon(canvas, icon, area(), color); }

private:
    Icon icon;
    Color color;
};

namespace icons {
inline constexpr Icon kBack{.stroke = "M 15 4.5 L 7.5 12 L 15 19.5", .weight = 3.4};
// Mirrors `kBack`: each x is 24 minus the other's, so 7.5 becomes 16.5.
inline constexpr Icon kForward{.stroke = "M 9 4.5 L 16.5 12 L 9 19.5", .weight = 3.4};
// The second "M" lifts the pen, so the two strokes are not joined.
inline constexpr Icon kCross{.stroke = "M 5.5 5.5 L 18.5 18.5 M 18.5 5.5 L 5.5 18.5",
                             .weight = 3.4};
inline constexpr Icon kTick{.stroke = "M 4 13 L 9.5 18.5 L 20 6", .weight = 3.4};
inline constexpr Icon kErase{.stroke = "M 10 5.5 L 3.5 12 L 10 18.5 M 4 12 L 21 12", .weight = 3};
// The stroke runs along the edge of the filling and widens it by half the weight, 1.3.
inline constexpr Icon kPlay{.stroke = "M 7 4.5 L 19.5 12 L 7 19.5 Z",
                            .fill = "M 7 4.5 L 19.5 12 L 7 19.5 Z"};
// Adjacent literals are joined as they stand, so each piece but the last must end in a space;
// otherwise "4" and "C" would merge into one token.
inline constexpr Icon kAgain{
    .stroke =
        "M 19.5 14.5 C 18.4 17.9 15.4 20 12 20 C 7.6 20 4 16.4 4 12 C 4 7.6 7.6 4 12 4 "
        "C 15 4 17.4 5.5 19.4 8.4 M 20 3.5 L 20 9 L 14.5 9"};
inline constexpr Icon kSoundOn{.stroke = "M 18 7.5 C 20.6 10 20.6 14 18 16.5",
                               .fill = "M 2 8.5 L 7 8.5 L 14 3 L 14 21 L 7 15.5 L 2 15.5 Z"};
// The speaker of `kSoundOn` moved left by 1, which makes room for the cross.
inline constexpr Icon kSoundOff{.stroke = "M 16.5 9 L 22.5 15 M 22.5 9 L 16.5 15",
                                .fill = "M 1 8.5 L 6 8.5 L 13 3 L 13 21 L 6 15.5 L 1 15.5 Z",
                                .weight = 2.2};
inline constexpr Icon kHeart{
    .fill =
        "M 12 22 C 6 17.4 1.5 13.4 1.5 8.4 C 1.5 5 4.1 2.6 7.1 2.6 C 9.2 2.6 11 3.8 12 5.6 "
        "C 13 3.8 14.8 2.6 16.9 2.6 C 19.9 2.6 22.5 5 22.5 8.4 C 22.5 13.4 18 17.4 12 22 Z"};
inline constexpr std::string_view kStarOutline =
    "M 12 2.8 L 14.8 8.8 L 21.4 9.6 L 16.5 14.1 L 17.8 20.6 L 12 17.4 L 6.2 20.6 L 7.5 14.1 "
    "L 2.6 9.6 L 9.2 8.8 Z";
inline constexpr Icon kStar{.stroke = kStarOutline, .fill = kStarOutline, .weight = 1.6};
inline constexpr Icon kTrophy{
    .stroke =
        "M 12 14 L 12 20 M 8 20.5 L 16 20.5 M 6 5.5 L 2.5 5.5 C 2.5 9 4 11 7 11.3 "
        "M 18 5.5 L 21.5 5.5 C 21.5 9 20 11 17 11.3",
    .fill = "M 6 2.5 L 18 2.5 L 18 9 C 18 12.6 15.3 15 12 15 C 8.7 15 6 12.6 6 9 Z",
    .weight = 2.1};
inline constexpr Icon kGraph{.stroke =
                                 "M 3 3.5 L 3 20.5 L 21.5 20.5 M 7.5 15 L 11.5 9.5 L 15 13 "
                                 "L 20.5 5.5"};
// The dots share the heights of the lines: 5.5, 12 and 18.5.
inline constexpr Icon kList{.stroke = "M 9.5 5.5 L 21 5.5 M 9.5 12 L 21 12 M 9.5 18.5 L 21 18.5",
                            .fill = "O 4 5.5 1.9 O 4 12 1.9 O 4 18.5 1.9"};
inline constexpr Icon kHome{.stroke =
                                "M 2.5 11.5 L 12 3 L 21.5 11.5 M 5.5 10 L 5.5 20.5 "
                                "L 18.5 20.5 L 18.5 10 M 12 20 L 12 15"};
inline constexpr Icon kBook{
    .stroke =
        "M 12 6.5 C 9.5 4.3 6 4 2.5 4.5 L 2.5 18 C 6 17.5 9.5 17.8 12 20 C 14.5 17.8 18 17.5 "
        "21.5 18 L 21.5 4.5 C 18 4 14.5 4.3 12 6.5 L 12 20",
    .weight = 2.3};
inline constexpr Icon kHelp{.stroke = "M 7 8 C 7 1.8 17 1.8 17 7.8 C 17 11.5 12 11.3 12 15.3",
                            .fill = "O 12 20.6 1.9",
                            .weight = 3};
inline constexpr Icon kShield{
    .stroke =
        "M 12 2.5 L 20 5.5 L 20 12 C 20 16.5 16.8 19.8 12 21.5 C 7.2 19.8 4 16.5 4 12 "
        "L 4 5.5 Z M 8.5 12 L 11 14.5 L 15.5 9.3",
    .weight = 2.2};
// A stroked circle makes a ring, which reaches 9.3 plus half the weight, 10.5, from the centre.
inline constexpr Icon kClock{.stroke = "O 12 12 9.3 M 12 6.8 L 12 12 L 15.6 14.2", .weight = 2.4};
}  // namespace icons

}  // namespace brivomar
