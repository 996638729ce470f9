#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "backends/desktop/renderer.h"
#include "runtime/stage.h"

namespace brivomar {

/// A picture of the stage, with a margin and a caption below.
using Photo = std::vector<std::uint32_t>;

/// Takes photos of one size, and lays them out side by side.
class ContactSheet {
public:
    /// `scale` is a photo's pixels to a unit.
    explicit ContactSheet(double scale);

    Photo take(Stage& stage, const std::string& caption);
    /// Throws `std::runtime_error` when the file cannot be written.
    void write(std::span<const Photo> photos, int columns, const std::filesystem::path& file) const;

private:
    int width;
    int height;
    Font font;
    Renderer renderer{font};
};

}  // namespace brivomar
