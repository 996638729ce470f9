#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brivomar {

/// Rows from the top, four bytes a pixel: red, green, blue and alpha, not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Decodes an untrusted PNG or JPEG file, and shrinks it to what a square of `side` stage units
/// needs on a sharp display. Nothing for any other file, and for more than 2048 pixels a side.
std::optional<Bitmap> decodeBitmap(std::string_view file, double side);

}  // namespace brivomar
