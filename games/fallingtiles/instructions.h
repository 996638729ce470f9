#pragma once

#include "games/fallingtiles/modes.h"
#include "ui/shapes.h"

namespace brivomar::fallingtiles {

/// The overlay `help`, which tells a mode's rules over the upper tiles and lets presses through.
class Instructions : public Patch {
public:
    Instructions(Node& parent, const ModeRules& rules, Color accent);
};

}  // namespace brivomar::fallingtiles
