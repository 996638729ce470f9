#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace brivomar {

/// Rows from the top, each pixel a premultiplied 0xAARRGGBB.
struct PixelPicture : Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Makes the pictures that `Renderer` draws.
class PixelPictureDecoder : public PictureDecoder {
public:
    std::unique_ptr<Picture> decode(std::string_view file, double side) override;
};

}  // namespace brivomar
