/*
 * Moves hearts across the stage with a tween for each and hides them on arrival. The end of a
 * flight also calls back, so points can be counted when the heart lands.
 */
#include "games/leveljudge/flying_hearts.h"

namespace brivomar::leveljudge {
namespace {

constexpr Millis kFlight = 200ms;
constexpr double kLostX = 450;
constexpr Point kScorePoint{196, 113};

}  // namespace

void FlyingHearts::lose(int index) {
    fly(index, {kLostX, heart(index).boxOnStage().y}, [] {});
}

void FlyingHearts::collect(int index, Action landed) {
    fly(index, kScorePoint, std::move(landed));
}

void FlyingHearts::dropMoving() {
    for (int index = 0; index < kCount; ++index) {
        // Asked before stop, after which the flight no longer counts as running.
        if (flights.at(index).running()) heart(index).hide();
        flights.at(index).stop();
    }
}

void FlyingHearts::fly(int index, Point target, Action landed) {
    Node& flier = heart(index);
    const Point from = flier.box().origin();
    // The target is a stage point but the heart moves within this row, so the row's corner is
    // taken off.
    const Point to = target - box().origin();
    flights.at(index).start(
        kFlight, [&flier, from, to](double progress) { flier.moveTo(between(from, to, progress)); },
        [&flier, landed = std::move(landed)] {
            flier.hide();
            landed();
        });
}

}  // namespace brivomar::leveljudge
