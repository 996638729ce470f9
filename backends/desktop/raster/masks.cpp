/*
 * Draws glyphs, discs and paths as coverage masks and remembers them by shape. Positions are split
 * into whole pixels and a remainder: the rounded remainder goes into a `Key` with the size or the
 * points, and `remembered` draws only if that key is new, then moves the box by the whole pixels.
 * Callers share the mask's image, so they must not write to it. `endFrame` has to follow each
 * frame, since the frame count tells which masks are still in use.
 */
#include "backends/desktop/raster/masks.h"

#include <cmath>
#include <numbers>

#include "backends/desktop/raster/blend.h"

namespace brivomar::raster {
namespace {

using Verb = PathStep::Verb;

constexpr std::size_t kMostBytes = std::size_t{2} << 20;
/// What an entry costs beside its key and its pixels.
constexpr std::size_t kEntryBytes = 512;
constexpr double kFarthestPixel = 1 << 22;

/// Shapes that agree to these fractions of a pixel share a mask.
constexpr int kPenSteps = 4;
constexpr int kShapeSteps = 16;

// The first byte of every key, so that a disc and a glyph with equal numbers cannot be taken for
// each other.
enum class Kind : char { Glyph, Disc, Path };

/// Builds the text that a shape is remembered under.
class Key {
public:
    explicit Key(Kind kind) : text(1, static_cast<char>(kind)) {}

    void add(int value) { text.append(reinterpret_cast<const char*>(&value), sizeof value); }
    /// Answers the rounded value. Shapes are drawn from that, so that a mask does not depend on
    /// which of the shapes that share it came first.
    double addRounded(double value, int steps = kShapeSteps) {
        // With 16 steps, 3.3 gives 52.8, which is kept as 53 and answered as 3.3125.
        const double rounded = std::rint(value * steps);
        // Casting a double beyond the range of int is undefined, so the key holds the nearest
        // limit instead.
        add(static_cast<int>(std::fmin(std::fmax(rounded, -INT32_MAX), INT32_MAX)));
        return rounded / steps;
    }
    Point addRounded(Point point) { return {addRounded(point.x), addRounded(point.y)}; }

    std::string text;
};

int pixelOf(double position) {
    return nearestPixel(std::floor(position));
}

// The right and bottom edges are exclusive, hence the 1: a reach of 1 around 2.5 runs from 1.5 to
// 3.5 and touches pixels 1 to 3, so the box goes from 1 to 4.
PixelBox boxAround(Point point, double reach) {
    return {pixelOf(point.x - reach), pixelOf(point.y - reach), pixelOf(point.x + reach) + 1,
            pixelOf(point.y + reach) + 1};
}

PixelBox boxAround(std::span<const PathStep> steps, double reach) {
    if (steps.empty()) return {};
    PixelBox box = boxAround(steps.front().to, reach);
    for (const PathStep& step : steps) {
        if (step.verb != Verb::Close) box = box.united(boxAround(step.to, reach));
        if (step.verb != Verb::Curve) continue;
        // A curve stays within the hull of its end and control points, so the box may be larger
        // than needed but cuts nothing off.
        box = box.united(boxAround(step.control1, reach)).united(boxAround(step.control2, reach));
    }
    return box;
}

void trace(cairo_t* context, std::span<const PathStep> steps) {
    for (const auto& [verb, to, first, second] : steps) {
        switch (verb) {
            case Verb::Move:
                cairo_move_to(context, to.x, to.y);
                break;
            case Verb::Line:
                cairo_line_to(context, to.x, to.y);
                break;
            case Verb::Curve:
                cairo_curve_to(context, first.x, first.y, second.x, second.y, to.x, to.y);
                break;
            case Verb::Close:
                cairo_close_path(context);
                break;
        }
    }
}

template <class Draw>
Mask drawMask(PixelBox box, const Draw& draw) {
    if (box.empty()) return {};
    // `blendColor` reads masks four pixels at a time, and the padding keeps those reads inside the
    // row.
    Mask mask{box, blankImage(PIXMAN_a8, box.width() + kMaskPadding, box.height())};
    const CairoContext context = drawOn(mask.image);
    cairo_translate(context.get(), -box.left, -box.top);
    draw(context.get());
    return mask;
}

Mask pathMask(std::span<const PathStep> steps, double strokeWidth, PixelBox box) {
    return drawMask(box, [&](cairo_t* context) {
        trace(context, steps);
        if (strokeWidth <= 0) return cairo_fill(context);
        cairo_set_line_width(context, strokeWidth);
        cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(context);
    });
}

std::size_t bytesOf(const std::string& key, const Mask& mask) {
    return kEntryBytes + key.size() + mask.box.width() * mask.box.height();
}

}  // namespace

/// `make` draws the shape as seen from the pixel at `x` and `y`.
template <class Make>
Mask Masks::remembered(std::string key, int x, int y, const Make& make) {
    auto found = entries.find(key);
    if (found == entries.end()) {
        found = entries.emplace(std::move(key), Entry{make()}).first;
        bytes += bytesOf(found->first, found->second.mask);
    }
    Entry& entry = found->second;
    entry.lastFrame = frame;
    return {entry.mask.box.moved(x, y), entry.mask.image};
}

Mask Masks::glyph(unsigned id, Point pen, double size) {
    const int x = pixelOf(pen.x);
    Key key(Kind::Glyph);
    key.add(static_cast<int>(id));
    size = key.addRounded(size);
    // A pen at 7.6 gives pixel 7 and a rest of 0.6, which quarter steps round to 0.5. A letter
    // thus needs only a few masks per size, wherever it stands.
    const double shift = key.addRounded(pen.x - x, kPenSteps);
    // A baseline between two rows of pixels would blur the foot of every letter.
    return remembered(std::move(key.text), x, nearestPixel(pen.y), [&] {
        const std::vector<PathStep> steps = transformed(font.outline(id), {shift, 0}, size);
        return pathMask(steps, 0, boxAround(steps, 0));
    });
}

Mask Masks::disc(Point centre, double radius) {
    const int x = pixelOf(centre.x);
    const int y = pixelOf(centre.y);
    Key key(Kind::Disc);
    centre = key.addRounded(centre - Point(x, y));
    radius = key.addRounded(radius);
    return remembered(std::move(key.text), x, y, [&] {
        return drawMask(boxAround(centre, radius), [&](cairo_t* context) {
            cairo_arc(context, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
            cairo_fill(context);
        });
    });
}

Mask Masks::path(std::span<const PathStep> steps, double strokeWidth, PixelBox clip) {
    const PixelBox box = boxAround(steps, strokeWidth / 2).within(clip);
    if (box.empty()) return {};
    // Seen from the corner of its box, a path that moves by whole pixels keeps its key. The clip
    // may cut it differently there, so the width and height belong to the key too.
    std::vector<PathStep> own = transformed(steps, {-box.left, -box.top}, 1);
    Key key(Kind::Path);
    key.add(box.width());
    key.add(box.height());
    key.addRounded(strokeWidth);
    for (PathStep& step : own) {
        key.add(static_cast<int>(step.verb));
        if (step.verb != Verb::Close) step.to = key.addRounded(step.to);
        if (step.verb != Verb::Curve) continue;
        step.control1 = key.addRounded(step.control1);
        step.control2 = key.addRounded(step.control2);
    }
    return remembered(std::move(key.text), box.left, box.top, [&] {
        return pathMask(own, strokeWidth, {0, 0, box.width(), box.height()});
    });
}

void Masks::endFrame() {
    if (bytes > kMostBytes) {
        // Entries used in this frame stay even if they alone exceed the limit. An image that a
        // patch still holds outlives its entry, as the two share it.
        std::erase_if(entries, [this](const auto& each) { return each.second.lastFrame != frame; });
        bytes = 0;
        for (const auto& [key, entry] : entries) bytes += bytesOf(key, entry.mask);
    }
    // Only now, since the comparison above needs the number that `remembered` stamped on this
    // frame's entries.
    ++frame;
}

std::vector<PathStep> transformed(std::span<const PathStep> steps, Point offset, double scale) {
    std::vector<PathStep> result;
    result.reserve(steps.size());
    for (const PathStep& step : steps) {
        result.push_back({step.verb, offset + step.to * scale, offset + step.control1 * scale,
                          offset + step.control2 * scale});
    }
    return result;
}

int nearestPixel(double position) {
    // Written as a negation so that NaN, for which the comparison is false, also ends up at the
    // lower limit.
    if (!(position > -kFarthestPixel)) position = -kFarthestPixel;
    // Halves go up: 2.5 becomes 3, and -2.5 becomes -2.
    return static_cast<int>(std::floor(std::min(position, kFarthestPixel) + 0.5));
}

}  // namespace brivomar::raster
