/*
 * Turns drawing calls into patches on the topmost layer, without painting the frame itself.
 * `state` holds the origin and scale that lead to pixels, and the clip to which boxes, masks and
 * pictures are cut. Plain boxes go through `addBox`, which can thin out the patches beneath;
 * curved shapes and letters fetch a mask and go through `addMask`. A group collects in its own
 * layer until `endGroup` adds it to the one below as a single patch.
 */
#include "backends/desktop/raster/pixel_canvas.h"

#include "backends/desktop/pictures.h"

namespace brivomar::raster {
namespace {

// In a frame of 1600 by 900 pixels, a box is large from 90000 pixels on.
constexpr int kLargeBoxesToAFrame = 16;
/// No letter reaches further from its pen than this many font sizes.
constexpr double kGlyphReach = 2;

}  // namespace

PixelCanvas::PixelCanvas(const Font& font, Masks& masks, int width, int height)
    : font(font),
      masks(masks),
      state{.clip = {0, 0, width, height}},
      layers(1),
      largeBox(width * height / kLargeBoxesToAFrame) {}

void PixelCanvas::restore() {
    state = saved.back();
    saved.pop_back();
}

void PixelCanvas::transform(Point origin, double scale) {
    // The origin is converted before the scale changes, as it is given in the outer coordinates.
    // Scales multiply: 2 within 1.5 gives 3.
    state.origin = toPixels(origin);
    state.scale *= scale;
}

void PixelCanvas::endGroup(double alpha) {
    auto group = std::make_shared<const Layer>(std::move(layers.back()));
    layers.pop_back();
    // `fadeBack` needs an alpha from 0 to 1. A group without patches has empty bounds, so `add`
    // drops it.
    layers.back().add({group->bounds(), GroupFill{group, std::clamp(alpha, 0.0, 1.0)}});
}

void PixelCanvas::fillRect(Rect area, double radius, Color color) {
    if (area.width <= 0 || area.height <= 0) return;
    PixelBox box = snapped(area);
    // A hairline must not vanish between two pixels.
    box = box.united({box.left, box.top, box.left + 1, box.top + 1});
    if (box.within(state.clip).empty()) return;

    if (area.width == area.height && radius >= area.width / 2) {
        const Mask disc = masks.disc(toPixels(area.centre()), area.width / 2 * state.scale);
        addMask(disc, disc.box, color);
        return;
    }
    // Beyond half the shorter side, the strips would overlap and blend a translucent colour twice.
    // A corner of 8 in a box of 100 by 40 gives a middle of 100 by 24, two strips of 84 by 8, and
    // four corners of 8 by 8.
    const int corner =
        std::clamp(nearestPixel(radius * state.scale), 0, std::min(box.width(), box.height()) / 2);
    addBox({box.left, box.top + corner, box.right, box.bottom - corner}, color);
    if (corner == 0) return;
    addBox({box.left + corner, box.top, box.right - corner, box.top + corner}, color);
    addBox({box.left + corner, box.bottom - corner, box.right - corner, box.bottom}, color);
    addCorners(box, corner, color);
}

void PixelCanvas::fillPath(std::span<const PathStep> path, Color color) {
    addPath(path, 0, color);
}

void PixelCanvas::strokePath(std::span<const PathStep> path, double width, Color color) {
    if (width > 0) addPath(path, width, color);
}

void PixelCanvas::drawText(std::string_view text, Point baseline, double size, Color color) {
    const double reach = 2 * kGlyphReach * size;
    while (!text.empty()) {
        const Font::Glyph glyph = font.takeGlyph(text);
        if (!snapped(Rect::around(baseline, reach, reach)).within(state.clip).empty()) {
            const Mask mask = masks.glyph(glyph.id, toPixels(baseline), size * state.scale);
            addMask(mask, mask.box, color);
        }
        baseline.x += glyph.advance * size;
    }
}

void PixelCanvas::drawPicture(const Picture& picture, Rect area) {
    const PixelBox box = snapped(area);
    if (box.within(state.clip).empty()) return;
    // The cast is not checked, so the picture has to be a `PixelPicture`, as `PixelPictureDecoder`
    // makes them.
    const auto& own = static_cast<const PixelPicture&>(picture);
    // Stretched to the whole box, not just its visible part, so the kept copy still fits while the
    // clip cuts off more or less.
    const Image stretched = own.stretchedTo(box.width(), box.height());
    layers.back().add({box.within(state.clip), PictureFill{stretched, box.left, box.top}});
}

// Each edge is rounded on its own, so areas that share an edge meet without gap or overlap: 0 to
// 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21.
PixelBox PixelCanvas::snapped(Rect area) const {
    const Point from = toPixels(area.origin());
    const Point to = toPixels({area.right(), area.bottom()});
    return {nearestPixel(from.x), nearestPixel(from.y), nearestPixel(to.x), nearestPixel(to.y)};
}

void PixelCanvas::addBox(PixelBox box, Color color) {
    box = box.within(state.clip);
    if (box.empty()) return;
    Layer& layer = layers.back();
    const bool large = box.width() * box.height() >= largeBox;
    // Only the frame itself is opaque all over; a group is not.
    if (large && color.alpha < 255 && layers.size() == 1 && layer.canTint(box)) {
        layer.tint(box, color);
        return;
    }
    // This comes before `add`, or the box would be cut out of itself.
    if (large && color.alpha == 255) layer.cutOut(box);
    layer.add({box, SolidFill{color}});
}

/// Each corner is a quarter of the same disc.
void PixelCanvas::addCorners(PixelBox box, int radius, Color color) {
    // With its centre at 0, 0, the disc can be moved by x and y to centre it on the inner corner
    // of each quarter.
    const Mask disc = masks.disc({0, 0}, radius);
    for (const bool left : {true, false}) {
        for (const bool top : {true, false}) {
            const int x = left ? box.left + radius : box.right - radius;
            const int y = top ? box.top + radius : box.bottom - radius;
            const PixelBox quarter{left ? box.left : x, top ? box.top : y, left ? x : box.right,
                                   top ? y : box.bottom};
            addMask({disc.box.moved(x, y), disc.image}, quarter, color);
        }
    }
}

// `part` must lie within the mask's box. Only the patch shrinks to it; the fill keeps the corner
// of the whole mask, from which its pixels are looked up.
void PixelCanvas::addMask(const Mask& mask, PixelBox part, Color color) {
    layers.back().add(
        {part.within(state.clip), MaskedFill{color, mask.image, mask.box.left, mask.box.top}});
}

void PixelCanvas::addPath(std::span<const PathStep> path, double strokeWidth, Color color) {
    const Mask mask = masks.path(transformed(path, state.origin, state.scale),
                                 strokeWidth * state.scale, state.clip);
    addMask(mask, mask.box, color);
}

}  // namespace brivomar::raster
