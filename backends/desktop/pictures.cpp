/*
 * Turns decoded bitmaps into premultiplied pixman images and stretches them with Cairo on demand,
 * from the original for each new size, so that repeated resizing loses no quality.
 */
#include "backends/desktop/pictures.h"

#include "backends/common/bitmap.h"
#include "backends/desktop/raster/image.h"

namespace brivomar {
namespace {

using namespace raster;

int widthOf(const Image& image) {
    return pixman_image_get_width(image.get());
}

int heightOf(const Image& image) {
    return pixman_image_get_height(image.get());
}

}  // namespace

PixelPicture::PixelPicture(const Bitmap& bitmap)
    : original(blankImage(PIXMAN_a8r8g8b8, bitmap.width, bitmap.height)), stretched(original) {
    std::uint32_t* pixel = pixman_image_get_data(original.get());
    for (std::size_t at = 0; at < bitmap.rgba.size(); at += 4) {
        const std::uint32_t alpha = bitmap.rgba[at + 3];
        // Cairo and pixman expect colours already multiplied by alpha: a red of 200 at alpha 128
        // is stored as 200 * 128 / 255 = 100.
        const auto channel = [&](int index) { return bitmap.rgba[at + index] * alpha / 255; };
        *pixel++ = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
    }
}

Image PixelPicture::stretchedTo(int width, int height) const {
    if (widthOf(stretched) == width && heightOf(stretched) == height) return stretched;
    stretched = blankImage(PIXMAN_a8r8g8b8, width, height);
    const CairoContext source = drawOn(original);
    const CairoContext target = drawOn(stretched);
    // The scale must be set before the source, which is placed by the transformation in force at
    // that moment.
    cairo_scale(target.get(), static_cast<double>(width) / widthOf(original),
                static_cast<double>(height) / heightOf(original));
    cairo_set_source_surface(target.get(), cairo_get_target(source.get()), 0, 0);
    // Without padding, smoothing would mix the transparent surroundings into the edge pixels.
    cairo_pattern_set_extend(cairo_get_source(target.get()), CAIRO_EXTEND_PAD);
    cairo_paint(target.get());
    return stretched;
}

std::unique_ptr<Picture> PixelPictureDecoder::decode(std::string_view file, double side) {
    const std::optional<Bitmap> bitmap = decodeBitmap(file, side);
    return bitmap ? std::make_unique<PixelPicture>(*bitmap) : nullptr;
}

}  // namespace brivomar
