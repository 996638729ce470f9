// Any reply, as an app's picture.

#include "backends/common/bitmap.h"
#include "tools/fuzz/target.h"

namespace brivomar {

void fuzz(std::string_view input) {
    constexpr double kSide = 60;
    const std::optional<Bitmap> bitmap = decodeBitmap(input, kSide);
    if (!bitmap) return;
    require(bitmap->width > 0 && bitmap->height > 0);
    // Four bytes a pixel: 60 by 60 takes 14,400. The size_t comes first so that the whole product
    // is worked out in it.
    require(bitmap->rgba.size() == std::size_t{4} * bitmap->width * bitmap->height);
}

}  // namespace brivomar
