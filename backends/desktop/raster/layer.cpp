#include "backends/desktop/raster/layer.h"

#include <utility>

#include "backends/desktop/raster/blend.h"

namespace brivomar::raster {
namespace {

void paintFill(const Image& target, PixelBox box, const SolidFill& fill) {
    blendColor(target, box, fill.color);
}

void paintFill(const Image& target, PixelBox box, const MaskedFill& fill) {
    blendColor(target, box, fill.color, fill.mask, fill.x, fill.y);
}

void paintFill(const Image& target, PixelBox box, const PictureFill& fill) {
    pixman_image_composite32(PIXMAN_OP_OVER, fill.picture.get(), nullptr, target.get(),
                             box.left - fill.x, box.top - fill.y, 0, 0, box.left, box.top,
                             box.width(), box.height());
}

void paintFill(const Image& target, PixelBox box, const GroupFill& fill) {
    const std::vector<std::uint32_t> beneath = copyOf(target, box);
    fill.layer->paint(target, box);
    fadeBack(target, box, beneath, fill.alpha);
}

}  // namespace

void Layer::add(Patch patch) {
    if (patch.box.empty()) return;
    extent = extent.empty() ? patch.box : extent.united(patch.box);
    patches.push_back(std::move(patch));
}

void Layer::cutOut(PixelBox covered) {
    std::vector<Patch> before = std::exchange(patches, {});
    patches.reserve(before.capacity());
    for (Patch& patch : before) {
        const PixelBox box = patch.box;
        const PixelBox hole = box.within(covered);
        if (hole.empty()) {
            patches.push_back(std::move(patch));
            continue;
        }
        for (const PixelBox rest : {PixelBox{box.left, box.top, box.right, hole.top},
                                    PixelBox{box.left, hole.top, hole.left, hole.bottom},
                                    PixelBox{hole.right, hole.top, box.right, hole.bottom},
                                    PixelBox{box.left, hole.bottom, box.right, box.bottom}}) {
            patch.box = rest;
            if (!rest.empty()) patches.push_back(patch);
        }
    }
}

void Layer::paint(const Image& target, PixelBox area) const {
    for (const Patch& patch : patches) {
        const PixelBox box = patch.box.within(area);
        if (box.empty()) continue;
        std::visit([&](const auto& fill) { paintFill(target, box, fill); }, patch.fill);
    }
}

}  // namespace brivomar::raster
