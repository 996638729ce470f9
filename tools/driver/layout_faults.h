#pragma once

#include <string>
#include <vector>

#include "runtime/stage.h"

namespace brivomar {

/// What would make the screen hard to use, a line for each: controls that are too small for a
/// finger or overlap, and texts that had to shrink too far or leave the stage. Controls under a
/// panel that blocks touches do not count, nor does what is scrolled out of a list.
std::vector<std::string> layoutFaults(const Stage& stage);

}  // namespace brivomar
