#pragma once

#include "runtime/text_field.h"

namespace brivomar {

using Label = TextField;

inline constexpr Color kInk = Color::hex(0x1F2A44);
inline constexpr Color kPaper = Color::hex(0xFBF7EF);
inline constexpr Color kMuted = Color::hex(0x5B6478);
inline constexpr Color kGold = Color::hex(0xF4B731);
inline constexpr Color kRight = Color::hex(0x1E7F4F);
inline constexpr Color kWrong = Color::hex(0xC8372D);
inline constexpr Color kWhite = Color::hex(0xFFFFFF);
inline constexpr Color kBlack = Color::hex(0x000000);
/// Empty places on paper: lost lives, the track of a bar, the edge of a card.
inline constexpr Color kSand = Color::hex(0xDED7C6);
/// Quiet controls and quiet text on ink.
inline constexpr Color kSlate = Color::hex(0x3A4868);
inline constexpr Color kMist = Color::hex(0xB9C2D8);

/// What a panel dims a light screen with.
inline constexpr Color kVeil = kInk.withAlpha(0.62);

/// The accent's pale version, for areas of paper that belong to it.
constexpr Color tint(Color accent) {
    return kWhite.mixed(accent, 0.12);
}

/// The accent's dark version, for edges and for controls that lie on it.
constexpr Color shade(Color accent) {
    return accent.mixed(kBlack, 0.27);
}

namespace style {
/// The capitals that name a number or ask a question.
inline constexpr TextStyle kCaption{.size = 17, .color = kMuted};
inline constexpr TextStyle kValue{.size = 32, .color = kInk};
inline constexpr TextStyle kTitle{.size = 25, .color = kInk};
/// The word in play.
inline constexpr TextStyle kWord{.size = 58, .color = kInk};
inline constexpr TextStyle kScore{.size = 84, .color = kInk};
/// Sentences.
inline constexpr TextStyle kBody{.size = 21, .color = kInk, .align = Align::Left, .wrap = true};
inline constexpr TextStyle kMessage{.size = 23, .color = kInk, .wrap = true};
}  // namespace style

inline constexpr double kMargin = 20;
inline constexpr double kGap = 12;
inline constexpr double kCardRadius = 24;
/// The dark edge under a button or a card.
inline constexpr double kLip = 5;
/// The opacity of an answer that was tried and was wrong.
inline constexpr double kDeadAlpha = 0.2;

/// A strip across the stage, inside the margins.
constexpr Rect row(double top, double height) {
    return {kMargin, top, kStage.width - 2 * kMargin, height};
}

/// Column `index` (from 0) of `count` equal ones that share `strip`.
constexpr Rect column(Rect strip, int index, int count, double gap = kGap) {
    const double width = (strip.width - gap * (count - 1)) / count;
    return {strip.x + index * (width + gap), strip.y, width, strip.height};
}

/// Two unequal columns that share a strip.
struct Split {
    Rect first;
    Rect second;
};

/// The first `width` units of `strip`, and what is left of it after a gap.
constexpr Split split(Rect strip, double width, double gap = kGap) {
    return {{strip.x, strip.y, width, strip.height},
            {strip.x + width + gap, strip.y, strip.width - width - gap, strip.height}};
}

}  // namespace brivomar
