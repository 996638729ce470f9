#pragma once

#include "ui/button.h"

namespace brivomar {

/// The colours of a screen that can be light or dark.
struct Palette {
    bool dark = false;
    Color ground = kPaper;
    Color card = kWhite;
    Color ink = kInk;
    Color caption = kMuted;
    /// Lost lives, the track of a bar.
    Color vacant = kSand;
    /// What a panel dims the screen with.
    Color veil = kVeil;
    ButtonStyle plain = style::kPlain;

    /// What stands out here: accents are too dark for a dark ground.
    constexpr Color highlight(Color accent) const { return dark ? kGold : accent; }
    constexpr ButtonStyle primary(Color accent) const {
        ButtonStyle look = style::primary(highlight(accent));
        if (dark) look.ink = kInk;
        return look;
    }
};

inline constexpr Palette kLightPalette;
inline constexpr Palette kDarkPalette{.dark = true,
                                      .ground = kInk,
                                      .card = kSlate,
                                      .ink = kWhite,
                                      .caption = kMist,
                                      .vacant = kSlate,
                                      .veil = kBlack.withAlpha(0.7),
                                      .plain = style::kQuiet};

}  // namespace brivomar
