#pragma once

#include "ui/shapes.h"

namespace brivomar {

/// The panel `info` of a tick round, which says what to do and how the round went.
class TickInfo : public Patch {
public:
    enum class State { Playing = 1, Flawless, Closed, NoLives, LastRound, Intro };

    TickInfo(Node& parent, Rect box, Color accent);

    /// Shows the intro `scaler`, and calls `startLimit` at its end.
    void playIntro(Action startLimit);
    void tell(State state, std::string headlineText, std::string detailText);
    /// Moves the text up or back, to make room for a button along the panel's foot.
    void clearFoot(bool clear);

private:
    Color accent;
    Node& message;
    Label& headline;
    Label& detail;
};

}  // namespace brivomar
