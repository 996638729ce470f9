/*
 * Covers the questions from the first one not yet open down to the last, and shrinks from the top
 * as the round goes on. The state number is also the number of the first covered question, and the
 * box, the painting and the next step all derive from it.
 */
#include "games/lettermemory/question_blocker.h"

#include "games/lettermemory/question_panel.h"

namespace brivomar::lettermemory {
namespace {

constexpr double kRadius = 20;
constexpr Icon kClosedEye{.stroke =
                              "M 2 8 C 6 16 18 16 22 8 M 12 14.2 L 12 18.5 M 6.8 12.8 L 4.5 16.4 "
                              "M 17.2 12.8 L 19.5 16.4",
                          .weight = 2};

/// The room of question `first` and of those after it.
Rect coverFrom(int first) {
    const double bottom = questionBox(kQuestions).bottom();
    // Past the last question nothing is left to cover, so the room is a row of height 0 at the
    // bottom.
    return first > kQuestions ? row(bottom, 0)
                              : row(questionBox(first).y, bottom - questionBox(first).y);
}

}  // namespace

QuestionBlocker::QuestionBlocker(Node& parent, Color accent, bool scored, Action showO)
    : Node(parent, "blocker", coverFrom(1)),
      accent(accent),
      invitation(add<Node>("", area())),
      tf_limit(invitation.add<Label>("tf_limit", Rect{20, 270, 400, 50}, TextStyle{38, kWhite})) {
    setState(State::AllCovered);
    onPress(std::move(showO));
    invitation.onlyIn(State::AllCovered);
    invitation.add<IconView>("", Rect{20, 34, 400, 88}, kClosedEye, kWhite);
    invitation.add<Label>("", Rect{20, 124, 400, 84}, style::kMessage.sized(28).colored(kWhite),
                          "GOT IT? TAP HERE\nTO HIDE THE WORD");
    invitation.add<Label>("", Rect{20, 244, 400, 26}, style::kCaption.colored(kWhite),
                          scored ? "POINTS FOR A RIGHT ANSWER" : "PRACTICE HAS NO POINTS");
}

void QuestionBlocker::uncoverNext() {
    const int next = stateNumber() + 1;
    setState(static_cast<State>(next));
    // The first call gives state 2 and a box from y 472 to 708, which leaves question 1 open.
    setBox(coverFrom(next));
    setEnabled(false);
}

void QuestionBlocker::paint(Canvas& canvas) const {
    if (inState(State::AllCovered)) {
        drawRaised(canvas, area(), kRadius, accent);
        return;
    }
    for (int number = stateNumber(); number <= kQuestions; ++number) {
        // Question boxes are places on the stage, while painting counts from this node's own
        // corner: in state 2 question 3 moves from y 594 to 122.
        const Rect place = questionBox(number).moved(-box().x, -box().y);
        canvas.fillRect(place, kRadius, kSand);
        drawIcon(canvas, icons::kHelp, Rect::around(place.centre(), 40, 40), kMuted);
    }
}

}  // namespace brivomar::lettermemory
