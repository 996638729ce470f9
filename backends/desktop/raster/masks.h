#pragma once

#include <span>
#include <string>
#include <unordered_map>

#include "backends/desktop/font.h"
#include "backends/desktop/raster/image.h"

namespace brivomar::raster {

/// How much of each pixel of a box a shape covers. An empty box has no image.
struct Mask {
    PixelBox box;
    Image image;
};

/// Turns shapes, given in pixels, into masks with Cairo. That is the slow part of drawing, so the
/// masks are remembered: most shapes come again in the next frame, if only somewhere else.
class Masks {
public:
    explicit Masks(const Font& font) : font(font) {}

    Mask glyph(unsigned id, Point pen, double size);
    Mask disc(Point centre, double radius);
    /// Stroked when `strokeWidth` is above 0, else filled. The mask reaches no further than `clip`.
    Mask path(std::span<const PathStep> steps, double strokeWidth, PixelBox clip);

    /// When the masks take too much memory, forgets those that this frame did not use.
    void endFrame();

private:
    struct Entry {
        Mask mask;
        std::uint64_t lastFrame = 0;
    };

    template <class Make>
    Mask remembered(std::string key, int x, int y, const Make& make);

    const Font& font;
    std::unordered_map<std::string, Entry> entries;
    std::size_t bytes = 0;
    std::uint64_t frame = 0;
};

/// Each of its points scaled, and then moved by `offset`.
std::vector<PathStep> transformed(std::span<const PathStep> steps, Point offset, double scale);

/// The nearest whole number, held to a range in which pixel sums cannot overflow.
int nearestPixel(double position);

}  // namespace brivomar::raster
