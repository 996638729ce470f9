#pragma once

#include <array>

#include "ui/life_row.h"

namespace brivomar::leveljudge {

/// A level's hearts, which move off when they are lost or counted and then hide.
class FlyingHearts : public LifeRow {
public:
    static constexpr int kCount = 5;

    /// `parent` spans the stage.
    FlyingHearts(Node& parent, Point centre) : LifeRow(parent, "", centre, kCount) {}

    /// Slides a heart off to the right.
    void lose(int index);
    /// Flies a heart into the score, and calls `landed`.
    void collect(int index, Action landed);
    /// Hides the hearts that are on their way at once.
    void dropMoving();

private:
    void fly(int index, Point target, Action landed);

    /// One each, since quick mistakes have several hearts moving at a time.
    std::array<Tween, kCount> flights{tween(), tween(), tween(), tween(), tween()};
};

}  // namespace brivomar::leveljudge
