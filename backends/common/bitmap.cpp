/*
 * Turns the bytes of a picture file into a small RGBA bitmap. The first bytes choose the way: a
 * PNG is decoded directly, and anything else has to pass the JPEG guard first. The header's size
 * is checked before the pixels are decoded, and the result is then averaged down to the limit that
 * the display size calls for.
 */
#include "backends/common/bitmap.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>

#include "backends/common/jpeg_guard.h"

namespace brivomar {
namespace {

constexpr int kLongestSide = 2048;
constexpr int kChannels = 4;
constexpr int kAlpha = 3;
/// The sharpest phones have about this many pixels to a stage unit.
constexpr double kPixelsPerUnit = 3;
constexpr std::string_view kPngStart = "\x89PNG";

/// The source pixels from `first` up to `end` that one pixel of the result stands for.
struct Run {
    // Neighbouring runs share a bound, so no source pixel is skipped or counted twice. Shrinking 5
    // pixels to 2 gives 0 up to 2 and 2 up to 5. A run is never empty as long as the result is no
    // larger than the source.
    Run(int index, int resultSize, int sourceSize)
        : first(index * sourceSize / resultSize), end((index + 1) * sourceSize / resultSize) {}

    int first;
    int end;
};

/// Colours count by their alpha, so that invisible ones leave no fringe.
void appendAverage(std::vector<std::uint8_t>& result, const stbi_uc* source, int sourceWidth,
                   Run columns, Run rows) {
    std::array<std::uint64_t, kAlpha> colour{};
    std::uint64_t alpha = 0;
    for (int y = rows.first; y < rows.end; ++y) {
        for (int x = columns.first; x < columns.end; ++x) {
            const stbi_uc* pixel = source + (y * sourceWidth + x) * kChannels;
            for (int c = 0; c < kAlpha; ++c) colour[c] += pixel[c] * pixel[kAlpha];
            alpha += pixel[kAlpha];
        }
    }
    // One opaque red pixel and one invisible pixel give red 255 * 255 / 255 = 255 and alpha 255 /
    // 2 = 127. Where all are invisible, the colour is 0 instead of a division by zero.
    for (const std::uint64_t sum : colour) result.push_back(alpha > 0 ? sum / alpha : 0);
    result.push_back(alpha / ((rows.end - rows.first) * (columns.end - columns.first)));
}

// Each side is limited on its own, and none is enlarged: 300 by 30 with a limit of 60 becomes 60
// by 30.
Bitmap shrunk(const stbi_uc* source, int width, int height, int limit) {
    Bitmap result{std::min(width, limit), std::min(height, limit), {}};
    result.rgba.reserve(result.width * result.height * kChannels);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            appendAverage(result.rgba, source, width, Run(x, result.width, width),
                          Run(y, result.height, height));
        }
    }
    return result;
}

std::optional<Bitmap> decode(std::string_view file, double side) {
    // stb_image takes the length as an `int`.
    if (file.size() > INT_MAX) return std::nullopt;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());

    int width = 0;
    int height = 0;
    if (stbi_info_from_memory(bytes, size, &width, &height, nullptr) == 0) return std::nullopt;
    if (width > kLongestSide || height > kLongestSide) return std::nullopt;

    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes, size, &width, &height, nullptr, kChannels), stbi_image_free);
    if (!pixels) return std::nullopt;
    // A side of 20 units gives 60 pixels. The lower bound of 1 keeps the result from having no
    // pixels.
    const double limit = std::clamp<double>(std::ceil(side * kPixelsPerUnit), 1, kLongestSide);
    return shrunk(pixels.get(), width, height, static_cast<int>(limit));
}

}  // namespace

std::optional<Bitmap> decodeBitmap(std::string_view file, double side) {
    if (file.starts_with(kPngStart)) return decode(file, side);
    const std::optional<std::string> jpeg = guardedJpeg(file);
    return jpeg ? decode(*jpeg, side) : std::nullopt;
}

}  // namespace brivomar
