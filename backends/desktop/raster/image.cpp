/*
 * Wraps pixman images and Cairo contexts in owners that release them, with both libraries working
 * on the same pixels.
 */
#include "backends/desktop/raster/image.h"

#include <new>

namespace brivomar::raster {
namespace {

Image owned(pixman_image_t* image) {
    // pixman reports failure as null; throwing here lets callers use an image unchecked.
    if (image == nullptr) throw std::bad_alloc();
    return {image, pixman_image_unref};
}

}  // namespace

Image blankImage(pixman_format_code_t format, int width, int height) {
    return owned(pixman_image_create_bits(format, width, height, nullptr, 0));
}

Image imageOver(std::uint32_t* pixels, int width, int height, int stride) {
    // pixman counts the stride in bytes, and does not free pixels that it was handed.
    return owned(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels,
                                          stride * static_cast<int>(sizeof *pixels)));
}

CairoContext drawOn(const Image& image) {
    pixman_image_t* const bits = image.get();
    cairo_surface_t* const surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixman_image_get_data(bits)),
        pixman_image_get_format(bits) == PIXMAN_a8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32,
        pixman_image_get_width(bits), pixman_image_get_height(bits), pixman_image_get_stride(bits));
    CairoContext context(cairo_create(surface), cairo_destroy);
    // The context holds its own reference, so the surface lives until the context is destroyed.
    cairo_surface_destroy(surface);
    return context;
}

}  // namespace brivomar::raster
