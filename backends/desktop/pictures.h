#pragma once

#include <memory>

#include "platform/canvas.h"

union pixman_image;

namespace brivomar {

struct Bitmap;

class PixelPicture : public Picture {
public:
    explicit PixelPicture(const Bitmap& bitmap);

    /// Smoothing is slow, so the last result is kept for the next frame.
    std::shared_ptr<pixman_image> stretchedTo(int width, int height) const;

private:
    std::shared_ptr<pixman_image> original;
    mutable std::shared_ptr<pixman_image> stretched;
};

/// Makes the pictures that `Renderer` draws.
class PixelPictureDecoder : public PictureDecoder {
public:
    std::unique_ptr<Picture> decode(std::string_view file, double side) override;
};

}  // namespace brivomar
