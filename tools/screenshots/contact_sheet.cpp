/*
 * Renders stages into pixel buffers of one size and copies these into a grid, which is written as
 * a PNG. Both sizes follow from the scale given at the start, so photos of one sheet must come
 * from sheets of the same scale.
 */
#include "tools/screenshots/contact_sheet.h"

#include <algorithm>

#include "backends/desktop/files.h"
#include "ui/theme.h"

namespace brivomar {
namespace {

constexpr double kShrink = 0.9;
constexpr Point kScreenOrigin{24, 20};
constexpr double kBaseline = 776;
constexpr double kCaptionSize = 26;

}  // namespace

ContactSheet::ContactSheet(double scale)
    : width(static_cast<int>(kStage.width * scale)),
      height(static_cast<int>(kStage.height * scale)),
      font(fontFile(findShareDir())) {}

Photo ContactSheet::take(Stage& stage, const std::string& caption) {
    Photo photo(width * height);
    renderer.render({photo.data(), width, height, width}, [&](Canvas& canvas) {
        canvas.fillRect(kStage, 0, kSlate);
        const double length = font.width(caption);
        // The width is that at size 1; a caption too long for size 26 shrinks to 0.9 of the
        // stage's width.
        const double size = std::min(kCaptionSize, kStage.width * kShrink / length);
        canvas.drawText(caption, {(kStage.width - length * size) / 2, kBaseline}, size, kWhite);
        canvas.transform(kScreenOrigin, kShrink);
        canvas.clip(kStage);
        stage.draw(canvas);
    });
    return photo;
}

void ContactSheet::write(std::span<const Photo> photos, int columns,
                         const std::filesystem::path& file) const {
    const int count = static_cast<int>(photos.size());
    // Rounds up: 13 photos in 6 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int stride = columns * width;
    // Needs at least one photo, whose first pixel colours the cells left over.
    std::vector<std::uint32_t> pixels(stride * rows * height, photos.front().front());
    for (int index = 0; index < count; ++index) {
        // In 6 columns, photo 8 lands in row 1, column 2.
        const int corner = index / columns * height * stride + index % columns * width;
        for (int y = 0; y < height; ++y) {
            std::copy_n(&photos[index][y * width], width, &pixels[corner + y * stride]);
        }
    }
    if (!writePng({pixels.data(), stride, rows * height, stride}, file)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace brivomar
