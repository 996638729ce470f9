/*
 * Gives layout and drawing their small value types for points, boxes and colours. Everything is
 * `constexpr`, so layout constants can be worked out at compile time, and the operations return
 * new values instead of changing the old ones. Coordinates are doubles whatever number type they
 * were built from.
 */
#pragma once

#include <concepts>
#include <cstdint>

namespace brivomar {

/// Layouts mix whole and fractional numbers freely, so the geometry types take either.
template <class T>
concept Coordinate = std::convertible_to<T, double>;

struct Point {
    constexpr Point() = default;
    // Constrained parameters let braces take `int` variables, which plain `double` parameters
    // would reject as narrowing.
    constexpr Point(Coordinate auto atX, Coordinate auto atY) : x(atX), y(atY) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Point&) const = default;

    double x = 0;
    double y = 0;
};

/// A box whose y grows downwards.
struct Rect {
    constexpr Rect() = default;
    constexpr Rect(Coordinate auto left, Coordinate auto top, Coordinate auto w, Coordinate auto h)
        : x(left), y(top), width(w), height(h) {}

    static constexpr Rect around(Point centre, double w, double h) {
        // A 100 by 50 box around (240, 400) starts at (190, 375).
        return {centre.x - w / 2, centre.y - h / 2, w, h};
    }

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point origin() const { return {x, y}; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }

    constexpr bool contains(Point p) const {
        // The right and bottom edges are outside, so a point on the border of two adjoining boxes
        // belongs to only one, and an empty box contains nothing.
        return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
    }
    constexpr Rect moved(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    constexpr Rect inset(double dx, double dy) const {
        // Negative amounts grow the box. Nothing is clamped: insetting a width of 10 by 6 gives
        // -2.
        return {x + dx, y + dy, width - 2 * dx, height - 2 * dy};
    }
    constexpr bool operator==(const Rect&) const = default;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// The portrait area that everything is laid out in. A backend scales it to fit the display.
inline constexpr Rect kStage{0, 0, 480, 800};

struct Color {
    /// An opaque colour from 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb) {
        // Each cast keeps the low 8 bits: 0x336699 gives 0x33, 0x66 and 0x99.
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }

    constexpr Color withAlpha(double opacity) const {
        // This replaces the alpha instead of multiplying it. `opacity` must stay within 0 to 1 to
        // fit the byte; 0.5 gives 127.
        return {red, green, blue, static_cast<std::uint8_t>(255 * opacity)};
    }

    /// This colour moved towards `other` by `share` (0 to 1).
    constexpr Color mixed(Color other, double share) const {
        // The channels are taken as `int`, so the difference may be negative: from 200 to 100 by
        // 0.25 gives 175. Alpha is not mixed and stays this colour's own.
        const auto mix = [share](int from, int to) {
            return static_cast<std::uint8_t>(from + (to - from) * share);
        };
        return {mix(red, other.red), mix(green, other.green), mix(blue, other.blue), alpha};
    }

    constexpr bool operator==(const Color&) const = default;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
};

}  // namespace brivomar
