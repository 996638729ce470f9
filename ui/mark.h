#pragma once

#include "ui/theme.h"

namespace brivomar {

enum class Verdict { Right, Wrong };

/// Draws a tick on a green disc, or a cross on a red one.
void drawVerdict(Canvas& canvas, Rect box, Verdict verdict);

/// The brief tick or cross that follows an answer.
class Mark : public Node {
public:
    enum class State { Rest = 1, Right, Wrong };

    static constexpr Millis kUsualLength = 450ms;

    Mark(Node& parent, std::string name, Rect box);

    /// Pops up, stays for `length`, goes back to rest and calls `done`. Replaces a mark that shows.
    void play(Verdict verdict, Millis length = kUsualLength, Action done = {});
    void rest();

protected:
    void paint(Canvas& canvas) const override;

private:
    double size = 1;
    Tween life = tween();
};

}  // namespace brivomar
