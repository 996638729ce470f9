#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "backends/desktop/font.h"

namespace brivomar {

namespace raster {
class Masks;
}

/// Somebody else's pixels, each 0xAARRGGBB, in rows from the top.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// From one row to the next, in pixels.
    int stride = 0;
};

[[nodiscard]] bool writePng(const PixelBuffer& buffer, const std::filesystem::path& file);

/// Where the stage lies in a buffer: as large as fits, in the middle.
struct Viewport {
    static Viewport fit(int width, int height);

    Point toStage(Point pixel) const { return (pixel - origin) * (1 / scale); }

    Point origin;
    /// Pixels to a stage unit.
    double scale = 1;
};

/// Draws frames. Keep one for all of them, since it remembers the shapes of letters and corners.
class Renderer {
public:
    explicit Renderer(const Font& font);
    ~Renderer();

    /// Fills the buffer with what `paint` draws, placed by `Viewport::fit`, and a dark margin.
    void render(const PixelBuffer& buffer, const std::function<void(Canvas&)>& paint);

private:
    const Font& font;
    std::unique_ptr<raster::Masks> masks;
};

}  // namespace brivomar
