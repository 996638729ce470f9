#pragma once

#include "tools/random_player/session.h"

namespace brivomar {

inline constexpr std::uint64_t kTourSeed = 1;

/// Leads a new session of `kTourSeed` over every screen and panel, the same way each time, and
/// calls `visit` after every action. Nothing fails on the way.
void tour(Session& session, const Action& visit);

}  // namespace brivomar
