#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/canvas.h"

namespace brivomar {

/// A font file, read with FreeType. Lengths are in font sizes, and nothing is hinted, so a text
/// has the same proportions at every size.
class Font : public Typeface {
public:
    struct Glyph {
        unsigned id = 0;
        double advance = 0;
    };

    /// Throws `std::runtime_error` when the file cannot be read.
    explicit Font(const std::filesystem::path& file);
    ~Font() override;

    double width(std::string_view text) const override;

    /// Takes the first character off a UTF-8 text that is not empty.
    Glyph takeGlyph(std::string_view& text) const;
    /// From the left end of the baseline, with y growing downwards.
    std::vector<PathStep> outline(unsigned glyph) const;

private:
    struct Face;
    std::unique_ptr<Face> face;
};

}  // namespace brivomar
