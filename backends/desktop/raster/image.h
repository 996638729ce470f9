#pragma once

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <memory>

#include "platform/geometry.h"

namespace brivomar::raster {

/// Whole pixels, from `left` and `top` up to but without `right` and `bottom`.
struct PixelBox {
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }

    PixelBox moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    PixelBox within(PixelBox other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    PixelBox united(PixelBox other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    bool operator==(const PixelBox&) const = default;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// Pixels in the form of pixman, the library beneath Cairo.
using Image = std::shared_ptr<pixman_image_t>;

/// All transparent. `format` is `PIXMAN_a8` for a mask, or `PIXMAN_a8r8g8b8`.
Image blankImage(pixman_format_code_t format, int width, int height);
/// Borrows premultiplied 0xAARRGGBB pixels; `stride` counts pixels.
Image imageOver(std::uint32_t* pixels, int width, int height, int stride);

using CairoContext = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

/// Draws on an image, which must outlive the context.
CairoContext drawOn(const Image& image);

}  // namespace brivomar::raster
