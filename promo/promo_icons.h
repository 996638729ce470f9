/*
 * Line icons for the promotional buttons, kept as path text with a stroke weight for each.
 */
#pragma once

#include "ui/icon.h"

namespace brivomar::icons {

/// Leads out of the app.
inline constexpr Icon kOutward{.stroke =
                                   "M 10 5 L 3.5 5 L 3.5 20.5 L 19 20.5 L 19 14 M 11 13 L 20.5 3.5 "
                                   "M 14.5 3 L 21 3 L 21 9.5",
                               .weight = 2.3};
// Four squares of side 5, starting at 4 and at 15 both across and down.
inline constexpr Icon kApps{.stroke =
                                "M 4 4 L 9 4 L 9 9 L 4 9 Z M 15 4 L 20 4 L 20 9 L 15 9 Z "
                                "M 4 15 L 9 15 L 9 20 L 4 20 Z M 15 15 L 20 15 L 20 20 L 15 20 Z",
                            .weight = 2.8};
// The tip at y 8 is above the ends at 15.5, since y grows downwards.
inline constexpr Icon kUp{.stroke = "M 4.5 15.5 L 12 8 L 19.5 15.5", .weight = 3.4};
// The dots sit on the stroke's three points, so move both together.
inline constexpr Icon kShare{.stroke = "M 18 5 L 6 12 L 18 19",
                             .fill = "O 18 5 3.7 O 5.5 12 3.7 O 18 19 3.7",
                             .weight = 2.2};

}  // namespace brivomar::icons
