/*
 * Passes drawing, text measuring and picture making on to the JavaScript object in `painter`. What
 * JavaScript cannot take as it is gets converted first: a colour becomes one integer, a path a
 * `Path2D`, and a decoded bitmap an image that `WebPicture` holds until `drawPicture` hands it
 * back. Transforms, clips and groups are not tracked on this side, so the order of the calls is
 * all that the painter has to go by.
 */
#include "backends/web/web_canvas.h"

#include <cstdint>
#include <string>

#include "backends/common/bitmap.h"

namespace brivomar {
namespace {

using emscripten::val;

// Holds a handle to the image on the JavaScript side, which keeps that image from being collected
// while the picture lives.
struct WebPicture : Picture {
    explicit WebPicture(val image) : image(std::move(image)) {}

    val image;
};

/// 0xRRGGBBAA.
std::uint32_t packed(Color color) {
    // Red is widened first, because shifting 128 or more by 24 bits would not fit a signed int.
    // Red 0x12, green 0x34, blue 0x56 and alpha 0xFF give 0x123456FF.
    return std::uint32_t{color.red} << 24 | color.green << 16 | color.blue << 8 | color.alpha;
}

// Makes a new `Path2D` on each call, with the coordinates unchanged. An empty path gives an empty
// shape.
val outline(std::span<const PathStep> path) {
    val shape = val::global("Path2D").new_();
    for (const auto& [verb, to, first, second] : path) {
        switch (verb) {
            case PathStep::Verb::Move:
                shape.call<void>("moveTo", to.x, to.y);
                break;
            case PathStep::Verb::Line:
                shape.call<void>("lineTo", to.x, to.y);
                break;
            case PathStep::Verb::Curve:
                // A step names its end point ahead of its two control points, but `bezierCurveTo`
                // wants the end point last.
                shape.call<void>("bezierCurveTo", first.x, first.y, second.x, second.y, to.x, to.y);
                break;
            case PathStep::Verb::Close:
                shape.call<void>("closePath");
                break;
        }
    }
    return shape;
}

}  // namespace

double WebCanvas::width(std::string_view text) const {
    return painter.call<double>("textWidth", std::string(text));
}

std::unique_ptr<Picture> WebCanvas::decode(std::string_view file, double side) {
    const std::optional<Bitmap> bitmap = decodeBitmap(file, side);
    if (!bitmap) return nullptr;
    // This is a view into the program's memory and not a copy. `bitmap` is gone when the function
    // returns, so `makePicture` has to copy the pixels before then.
    const val pixels(emscripten::typed_memory_view(bitmap->rgba.size(), bitmap->rgba.data()));
    return std::make_unique<WebPicture>(
        painter.call<val>("makePicture", pixels, bitmap->width, bitmap->height));
}

void WebCanvas::save() {
    painter.call<void>("save");
}

void WebCanvas::restore() {
    painter.call<void>("restore");
}

void WebCanvas::transform(Point origin, double scale) {
    painter.call<void>("transform", origin.x, origin.y, scale);
}

void WebCanvas::clip(Rect area) {
    painter.call<void>("clip", area.x, area.y, area.width, area.height);
}

void WebCanvas::beginGroup(Rect bounds) {
    painter.call<void>("beginGroup", bounds.x, bounds.y, bounds.width, bounds.height);
}

void WebCanvas::endGroup(double alpha) {
    painter.call<void>("endGroup", alpha);
}

void WebCanvas::fillRect(Rect area, double radius, Color color) {
    painter.call<void>("fillRect", area.x, area.y, area.width, area.height, radius, packed(color));
}

void WebCanvas::fillPath(std::span<const PathStep> path, Color color) {
    painter.call<void>("fillPath", outline(path), packed(color));
}

void WebCanvas::strokePath(std::span<const PathStep> path, double width, Color color) {
    painter.call<void>("strokePath", outline(path), width, packed(color));
}

void WebCanvas::drawText(std::string_view text, Point baseline, double size, Color color) {
    painter.call<void>("drawText", std::string(text), baseline.x, baseline.y, size, packed(color));
}

void WebCanvas::drawPicture(const Picture& picture, Rect area) {
    // The cast is unchecked, so `picture` must be one that `decode` made.
    painter.call<void>("drawPicture", static_cast<const WebPicture&>(picture).image, area.x, area.y,
                       area.width, area.height);
}

}  // namespace brivomar
