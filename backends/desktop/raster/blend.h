#pragma once

#include <cstdint>
#include <vector>

#include "backends/desktop/raster/image.h"

namespace brivomar::raster {

inline constexpr int kMaskPadding = 3;

// The loops that a frame spends its time in. pixman has them too, but takes several times as long
// over the short rows of letters. Each works on the `box` of an opaque `target`.

void blendColor(const Image& target, PixelBox box, Color color);

/// `x` and `y` say where the mask's top left corner lies. Its rows are read up to `kMaskPadding`
/// pixels beyond the box.
void blendColor(const Image& target, PixelBox box, Color color, const Image& mask, int x, int y);

/// Moves the pixels back towards an earlier `copyOf` them, so that `alpha` of the change remains.
void fadeBack(const Image& target, PixelBox box, const std::vector<std::uint32_t>& earlier,
              double alpha);

std::vector<std::uint32_t> copyOf(const Image& target, PixelBox box);

}  // namespace brivomar::raster
