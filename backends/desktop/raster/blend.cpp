#include "backends/desktop/raster/blend.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace brivomar::raster {
namespace {

/// Four pixels are blended at a time, with whatever vector instructions the processor has. Their
/// odd and their even channels are worked on apart, which leaves each 16 bits for its products.
constexpr int kLanes = 4;
using Quad = std::uint16_t __attribute__((vector_size(16)));
using Pixels = std::uint32_t __attribute__((vector_size(16)));

/// The weight at which a colour replaces what lies beneath.
constexpr std::uint16_t kFull = 256;

/// In a narrower box, pixman's fill spends more on the ends of each row than it saves between them.
constexpr int kWideBox = 128;

Quad load(const std::uint32_t* pixels) {
    Quad quad;
    std::memcpy(&quad, pixels, sizeof quad);
    return quad;
}

void store(std::uint32_t* pixels, Quad quad) {
    std::memcpy(pixels, &quad, sizeof quad);
}

Quad mix(Quad below, Quad above, Quad weight) {
    const Quad rest = kFull - weight;
    const Quad even = (below & 0xFF) * rest + (above & 0xFF) * weight;
    const Quad odd = (below >> 8) * rest + (above >> 8) * weight;
    return even >> 8 | (odd & 0xFF00);
}

/// From a share of 0 to 255.
Quad weightOf(Quad share) {
    return share + (share >> 7);
}

/// Four bytes of a mask, each for both halves of its pixel.
Quad coverageAt(const std::uint8_t* mask) {
    static_assert(std::endian::native == std::endian::little);
    std::array<std::uint16_t, 2> pairs{};
    std::memcpy(pairs.data(), mask, sizeof pairs);
    const auto [a, b] = pairs;
    constexpr Quad kRaiseFirstOfPair{256, 256, 1, 1, 256, 256, 1, 1};
    return Quad{a, a, a, a, b, b, b, b} * kRaiseFirstOfPair >> 8;
}

/// Whether four bytes of a mask are all 0, as most are in the mask of a line.
bool isBlank(const std::uint8_t* mask) {
    std::uint32_t four = 0;
    std::memcpy(&four, mask, sizeof four);
    return four == 0;
}

std::uint32_t opaquePixel(Color color) {
    return 0xFF000000U | color.red << 16 | color.green << 8 | color.blue;
}

/// The rows of an image, seen from one of its pixels.
template <class Pixel>
class Rows {
public:
    Rows(const Image& image, int x, int y)
        : stride(pixman_image_get_stride(image.get()) / static_cast<int>(sizeof(Pixel))),
          first(reinterpret_cast<Pixel*>(pixman_image_get_data(image.get())) + y * stride + x) {}

    Pixel* operator[](int row) const { return first + row * stride; }

    const std::ptrdiff_t stride;

private:
    Pixel* first;
};

/// Replaces the four pixels from each x on by `blend(pixels, x)`. In a row shorter than that, the
/// callback's own data is still read four at a time.
template <class Blend>
void blendRow(std::uint32_t* row, int width, const Blend blend) {
    if (width < kLanes) {
        std::array<std::uint32_t, kLanes> padded{};
        std::copy_n(row, width, padded.begin());
        store(padded.data(), blend(load(padded.data()), 0));
        std::copy_n(padded.begin(), width, row);
        return;
    }
    // The last four may overlap those before them, so they are read before any is written.
    const int last = width - kLanes;
    const Quad end = blend(load(row + last), last);
    for (int x = 0; x < last; x += kLanes) store(row + x, blend(load(row + x), x));
    store(row + last, end);
}

}  // namespace

void blendColor(const Image& target, PixelBox box, Color color) {
    const Rows<std::uint32_t> rows(target, box.left, box.top);
    if (color.alpha == 255 && box.width() >= kWideBox) {
        const int stride = static_cast<int>(rows.stride);
        if (pixman_fill(rows[0], stride, 32, 0, 0, box.width(), box.height(), opaquePixel(color))) {
            return;
        }
    }
    const auto ink = std::bit_cast<Quad>(Pixels{} + opaquePixel(color));
    const Quad weight = weightOf(Quad{} + color.alpha);
    for (int y = 0; y < box.height(); ++y) {
        if (color.alpha == 255) {
            blendRow(rows[y], box.width(), [=](Quad, int) { return ink; });
        } else {
            blendRow(rows[y], box.width(),
                     [=](Quad below, int) { return mix(below, ink, weight); });
        }
    }
}

void blendColor(const Image& target, PixelBox box, Color color, const Image& mask, int x, int y) {
    const Rows<std::uint32_t> rows(target, box.left, box.top);
    const Rows<std::uint8_t> coverage(mask, box.left - x, box.top - y);
    const auto ink = std::bit_cast<Quad>(Pixels{} + opaquePixel(color));
    const Quad opacity = Quad{} + color.alpha;
    for (int row = 0; row < box.height(); ++row) {
        blendRow(rows[row], box.width(), [=, shares = coverage[row]](Quad below, int at) {
            if (isBlank(shares + at)) return below;
            return mix(below, ink, weightOf(weightOf(coverageAt(shares + at)) * opacity >> 8));
        });
    }
}

void fadeBack(const Image& target, PixelBox box, const std::vector<std::uint32_t>& earlier,
              double alpha) {
    const Rows<std::uint32_t> rows(target, box.left, box.top);
    const Quad weight = Quad{} + static_cast<std::uint16_t>(std::lround(alpha * kFull));
    for (int y = 0; y < box.height(); ++y) {
        blendRow(rows[y], box.width(), [=, before = &earlier[y * box.width()]](Quad now, int x) {
            return mix(load(before + x), now, weight);
        });
    }
}

std::vector<std::uint32_t> copyOf(const Image& target, PixelBox box) {
    const Rows<std::uint32_t> rows(target, box.left, box.top);
    std::vector<std::uint32_t> copy;
    copy.reserve(box.width() * box.height() + kLanes);
    for (int y = 0; y < box.height(); ++y) copy.insert(copy.end(), rows[y], rows[y] + box.width());
    copy.resize(copy.size() + kLanes);
    return copy;
}

}  // namespace brivomar::raster
