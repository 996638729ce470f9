#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/geometry.h"

namespace brivomar {

/// One step of an outline.
struct PathStep {
    enum class Verb { Move, Line, Curve, Close };

    Verb verb = Verb::Move;
    Point to;
    /// The control points of a cubic `Curve`.
    Point control1;
    Point control2;
};

/// A decoded picture. Only the backend that made it looks inside.
class Picture {
public:
    virtual ~Picture() = default;
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    /// Decodes an untrusted PNG or JPEG file and keeps it at the resolution that a square of `side`
    /// stage units needs. Null for anything else, and for more than 2048 pixels a side.
    virtual std::unique_ptr<Picture> decode(std::string_view file, double side) = 0;
};

/// The app's one typeface. Text is UTF-8, and is measured and drawn without kerning or ligatures.
class Typeface {
public:
    virtual ~Typeface() = default;

    /// How far `text` moves the pen at a font size of 1.
    virtual double width(std::string_view text) const = 0;
};

/// Draws one frame, in stage units.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// Keeps the transform and the clip for the matching `restore`.
    virtual void save() = 0;
    virtual void restore() = 0;
    /// Moves the origin to `origin` and then scales about it.
    virtual void transform(Point origin, double scale) = 0;
    virtual void clip(Rect area) = 0;

    /// What is drawn until `endGroup` fades as one picture. Nothing of it lies outside `bounds`.
    virtual void beginGroup(Rect bounds) = 0;
    virtual void endGroup(double alpha) = 0;

    /// `radius` rounds the corners, and counts up to half of the shorter side.
    virtual void fillRect(Rect area, double radius, Color color) = 0;
    /// Fills by the non-zero winding rule.
    virtual void fillPath(std::span<const PathStep> path, Color color) = 0;
    /// Strokes with round ends and joins.
    virtual void strokePath(std::span<const PathStep> path, double width, Color color) = 0;
    /// One line, starting at the left end of its baseline.
    virtual void drawText(std::string_view text, Point baseline, double size, Color color) = 0;
    /// Stretched to `area`, smoothed.
    virtual void drawPicture(const Picture& picture, Rect area) = 0;
};

}  // namespace brivomar
