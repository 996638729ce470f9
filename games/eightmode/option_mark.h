#pragma once

#include "ui/mark.h"

namespace brivomar::eightmode {

/// The mark `mcTick`, which plays on the top right corner of the answer that was tapped.
class OptionMark : public Mark {
public:
    explicit OptionMark(Node& parent) : Mark(parent, "mcTick", {0, 0, kSide, kSide}) {}

    /// `option` is placed in the same units as the mark.
    void playOn(const Node& option, Verdict verdict) {
        moveTo({option.box().right() - kSide + kOverhang, option.box().y - kRise});
        bringToFront();
        play(verdict);
    }

private:
    static constexpr double kSide = 44;
    static constexpr double kRise = 17;
    static constexpr double kOverhang = 12;
};

}  // namespace brivomar::eightmode
