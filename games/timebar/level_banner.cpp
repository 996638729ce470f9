/*
 * Animates the level name with a single tween, whose progress from 0 to 1 sets both the label's
 * offset and the line's width.
 */
#include "games/timebar/level_banner.h"

namespace brivomar::timebar {
namespace {

constexpr Millis kLength = frames(69);
constexpr double kSlide = 70;
constexpr double kLineWidth = 150;

}  // namespace

LevelBanner::LevelBanner(Node& parent, Rect box, std::string text)
    : Node(parent, "", box),
      tf_level(add<Label>("tf_level", area(), TextStyle{29, kWhite}, std::move(text))) {
    entrance.start(kLength, [this](double progress) { pose(progress); });
}

void LevelBanner::pose(double progress) {
    tf_level.moveTo({between(kSlide, 0.0, easeOutBack(phase(progress, 0, 0.4))), 0});
    // The line grows from 0.2 to 0.6, holds its full 150 until 0.75, then shrinks to nothing at 1.
    const double reach = easeOut(phase(progress, 0.2, 0.6)) - easeOut(phase(progress, 0.75, 1));
    underline.setBox(Rect::around({area().centre().x, area().height - 3}, kLineWidth * reach, 4));
}

}  // namespace brivomar::timebar
