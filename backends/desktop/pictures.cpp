#include "backends/desktop/pictures.h"

#include "backends/common/bitmap.h"

namespace brivomar {

std::unique_ptr<Picture> PixelPictureDecoder::decode(std::string_view file, double side) {
    const std::optional<Bitmap> bitmap = decodeBitmap(file, side);
    if (!bitmap) return nullptr;
    auto picture = std::make_unique<PixelPicture>();
    picture->width = bitmap->width;
    picture->height = bitmap->height;
    picture->pixels.reserve(bitmap->width * bitmap->height);
    for (std::size_t at = 0; at < bitmap->rgba.size(); at += 4) {
        const std::uint32_t alpha = bitmap->rgba[at + 3];
        const auto channel = [&](int index) { return bitmap->rgba[at + index] * alpha / 255; };
        picture->pixels.push_back(alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2));
    }
    return picture;
}

}  // namespace brivomar
