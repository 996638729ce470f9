#pragma once

#include <vector>

#include "backends/desktop/raster/layer.h"
#include "backends/desktop/raster/masks.h"

namespace brivomar::raster {

/// Collects one frame as patches of pixels. Until it is transformed, its unit is a pixel. The
/// straight edges of boxes snap to whole pixels, which keeps them sharp at any size.
class PixelCanvas : public Canvas {
public:
    PixelCanvas(const Font& font, Masks& masks, int width, int height);

    void save() override { saved.push_back(state); }
    void restore() override;
    void transform(Point origin, double scale) override;
    void clip(Rect area) override { state.clip = state.clip.within(snapped(area)); }
    void beginGroup(Rect /*bounds*/) override { layers.emplace_back(); }
    void endGroup(double alpha) override;
    void fillRect(Rect area, double radius, Color color) override;
    void fillPath(std::span<const PathStep> path, Color color) override;
    void strokePath(std::span<const PathStep> path, double width, Color color) override;
    void drawText(std::string_view text, Point baseline, double size, Color color) override;
    void drawPicture(const Picture& picture, Rect area) override;

    const Layer& frame() const { return layers.front(); }

private:
    struct State {
        Point origin;
        double scale = 1;
        PixelBox clip;
    };

    Point toPixels(Point point) const { return state.origin + point * state.scale; }
    PixelBox snapped(Rect area) const;
    void addBox(PixelBox box, Color color);
    void addCorners(PixelBox box, int radius, Color color);
    void addMask(const Mask& mask, PixelBox part, Color color);
    void addPath(std::span<const PathStep> path, double strokeWidth, Color color);

    const Font& font;
    Masks& masks;
    State state;
    std::vector<State> saved;
    /// The frame, and above it the groups that are open.
    std::vector<Layer> layers;
    /// From this many pixels on, an opaque box is worth cutting out of what lies beneath.
    int largeBox;
};

}  // namespace brivomar::raster
