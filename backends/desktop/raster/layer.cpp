/*
 * Collects the patches of a frame or a group, thins them out, and paints them in the order in
 * which they were added. `cutOut` and `tint` rework the patches at hand, so they reach only what
 * was added before the call. A group is a patch with a layer of its own, into which `canTint`,
 * `tint` and `paint` descend.
 */
#include "backends/desktop/raster/layer.h"

#include <algorithm>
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
    // The group is painted at full strength and then faded as a whole: with an alpha of 0.25, a
    // pixel that goes from 100 to 200 ends at 125.
    const std::vector<std::uint32_t> beneath = copyOf(target, box);
    fill.layer->paint(target, box);
    fadeBack(target, box, beneath, fill.alpha);
}

Color seenThrough(Color veil, Color color) {
    const auto mix = [&veil](int below, int above) {
        return static_cast<std::uint8_t>((below * (255 - veil.alpha) + above * veil.alpha) / 255);
    };
    return {mix(color.red, veil.red), mix(color.green, veil.green), mix(color.blue, veil.blue),
            color.alpha};
}

}  // namespace

void Layer::add(Patch patch) {
    if (patch.box.empty()) return;
    // The default extent lies at 0, 0, and uniting with it would stretch the bounds to that
    // corner.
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
        // A hole from 2, 3 to 5, 6 in a box of 10 by 10 leaves rows 0 to 2 and 6 to 9 in full, and
        // columns 0 to 1 and 5 to 9 between them. Images keep their own corner in `fill`, so the
        // pieces still line up.
        for (const PixelBox rest : {PixelBox{box.left, box.top, box.right, hole.top},
                                    PixelBox{box.left, hole.top, hole.left, hole.bottom},
                                    PixelBox{hole.right, hole.top, box.right, hole.bottom},
                                    PixelBox{box.left, hole.bottom, box.right, box.bottom}}) {
            patch.box = rest;
            if (!rest.empty()) patches.push_back(patch);
        }
    }
}

bool Layer::canTint(PixelBox box) const {
    return std::all_of(patches.begin(), patches.end(), [box](const Patch& patch) {
        const PixelBox veiled = patch.box.within(box);
        if (veiled.empty()) return true;
        if (veiled != patch.box || std::holds_alternative<PictureFill>(patch.fill)) return false;
        const auto* group = std::get_if<GroupFill>(&patch.fill);
        return group == nullptr || group->layer->canTint(box);
    });
}

// Blending is a weighted mean, so veiling ink and ground separately gives the same as veiling
// their mix, up to rounding; alphas and masks therefore stay as they are. `canTint` must have
// agreed first, since pictures are passed over here.
void Layer::tint(PixelBox box, Color veil) {
    for (Patch& patch : patches) {
        if (patch.box.within(box).empty()) continue;
        if (auto* solid = std::get_if<SolidFill>(&patch.fill)) {
            solid->color = seenThrough(veil, solid->color);
        } else if (auto* masked = std::get_if<MaskedFill>(&patch.fill)) {
            masked->color = seenThrough(veil, masked->color);
        } else if (auto* group = std::get_if<GroupFill>(&patch.fill)) {
            // A copy, since the pieces of a group that was cut share one layer.
            auto tinted = std::make_shared<Layer>(*group->layer);
            tinted->tint(box, veil);
            group->layer = std::move(tinted);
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
