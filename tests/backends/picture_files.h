#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/desktop/files.h"
#include "backends/desktop/renderer.h"
#include "tools/driver/scratch_dir.h"

namespace brivomar {

/// A PNG file whose left and right halves each have one premultiplied 0xAARRGGBB colour.
inline std::string pngFile(int width, int height, std::uint32_t left = 0xFFFF0000,
                           std::uint32_t right = 0xFF0000FF) {
    std::vector<std::uint32_t> pixels(width * height);
    for (int at = 0; at < width * height; ++at) pixels[at] = at % width < width / 2 ? left : right;
    const ScratchDir scratch;
    const std::filesystem::path file = scratch.path() / "picture.png";
    if (!writePng({pixels.data(), width, height, width}, file)) return "";
    return readFile(file).value_or("");
}

}  // namespace brivomar
