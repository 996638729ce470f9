#pragma once

#include <variant>
#include <vector>

#include "backends/desktop/raster/image.h"

namespace brivomar::raster {

class Layer;

struct SolidFill {
    Color color;
};

/// `x` and `y` say where the image's top left corner lies, here and in `PictureFill`.
struct MaskedFill {
    Color color;
    Image mask;
    int x = 0;
    int y = 0;
};

struct PictureFill {
    Image picture;
    int x = 0;
    int y = 0;
};

struct GroupFill {
    std::shared_ptr<const Layer> layer;
    double alpha = 1;
};

/// A box of pixels to blend over what lies beneath.
struct Patch {
    PixelBox box;
    std::variant<SolidFill, MaskedFill, PictureFill, GroupFill> fill;
};

/// Patches from bottom to top. A frame is collected before it is painted, so that little time goes
/// into pixels that are painted over.
class Layer {
public:
    void add(Patch patch);
    /// Cuts a box that is about to be painted opaque out of the patches so far.
    void cutOut(PixelBox covered);
    /// Whether `tint` can stand in for a veil over `box`: no picture lies there, and no patch lies
    /// across its edge.
    bool canTint(PixelBox box) const;
    /// Mixes a translucent colour into the patches in `box`. Where they are opaque together, that
    /// looks the same as blending it over them, and costs nothing per pixel.
    void tint(PixelBox box, Color veil);

    /// The box around all patches.
    PixelBox bounds() const { return extent; }
    /// Paints the part that lies in `area`.
    void paint(const Image& target, PixelBox area) const;

private:
    std::vector<Patch> patches;
    PixelBox extent;
};

}  // namespace brivomar::raster
