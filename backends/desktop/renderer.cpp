/*
 * Collects a frame on a canvas, then blends it into the caller's pixels one band of rows at a
 * time. The margin goes in first, while the unit is still a pixel; the transform and clip that
 * follow let `paint` draw in stage units. The masks belong to the renderer, not the canvas, so
 * they outlive each frame.
 */
#include "backends/desktop/renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/desktop/raster/pixel_canvas.h"

namespace brivomar {
namespace {

constexpr Color kMargin = Color::hex(0x1F2A44);
/// A band of this many rows stays in the processor's cache while patch after patch is blended
/// into it, and a group needs a copy of only one band.
constexpr int kBandRows = 64;

raster::Image imageOver(const PixelBuffer& buffer) {
    return raster::imageOver(buffer.pixels, buffer.width, buffer.height, buffer.stride);
}

}  // namespace

bool writePng(const PixelBuffer& buffer, const std::filesystem::path& file) {
    const raster::Image image = imageOver(buffer);
    return cairo_surface_write_to_png(cairo_get_target(raster::drawOn(image).get()),
                                      file.c_str()) == CAIRO_STATUS_SUCCESS;
}

Viewport Viewport::fit(int width, int height) {
    // Counting at least 1 pixel each way keeps the scale above zero, since `toStage` divides by
    // it.
    const double scale =
        std::min(std::max(width, 1) / kStage.width, std::max(height, 1) / kStage.height);
    return {{std::round((width - kStage.width * scale) / 2),
             std::round((height - kStage.height * scale) / 2)},
            scale};
}

Renderer::Renderer(const Font& font) : font(font), masks(std::make_unique<raster::Masks>(font)) {}

// The header only declares `Masks`, and `unique_ptr` needs the complete type to delete it.
Renderer::~Renderer() = default;

void Renderer::render(const PixelBuffer& buffer, const std::function<void(Canvas&)>& paint) {
    raster::PixelCanvas canvas(font, *masks, buffer.width, buffer.height);
    canvas.fillRect({0, 0, buffer.width, buffer.height}, 0, kMargin);
    const Viewport viewport = Viewport::fit(buffer.width, buffer.height);
    canvas.transform(viewport.origin, viewport.scale);
    canvas.clip(kStage);
    paint(canvas);

    const raster::Image target = imageOver(buffer);
    for (int top = 0; top < buffer.height; top += kBandRows) {
        // With 100 rows the bands are 0 to 64 and 64 to 128, so the last can end below the buffer.
        canvas.frame().paint(target, {0, top, buffer.width, top + kBandRows});
    }
    masks->endFrame();
}

}  // namespace brivomar
