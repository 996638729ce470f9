/*
 * Builds one question with its buttons and judges the press. The constructor makes the choices
 * without a right one, so ask or askAbout must mark it before the player can press. answer then
 * locks the panel, colours the chosen button and passes on the verdict; whoever receives it writes
 * the points into tf_current.
 */
#include "games/lettermemory/question_panel.h"

#include "runtime/text.h"

namespace brivomar::lettermemory {
namespace {

/// The states of a choice's `bc`.
enum class ChoiceLook { Plain = 1, Right, Wrong };

constexpr double kRadius = 20;
constexpr Rect kChoices{10, 48, 420, 58};
constexpr Rect kSpelling{16, 48, 226, 53};
// Begins 8 to the right of the spelling, which ends at 16 + 226 = 242.
constexpr Rect kYesNo{250, 48, 180, 58};
constexpr double kChoiceGap = 8;

class Tick : public Node {
public:
    enum class State { Right = 1, Wrong };

    Tick(Node& parent, Verdict verdict) : Node(parent, "tick", {398, 9, 32, 32}) {
        setState(verdict == Verdict::Right ? State::Right : State::Wrong);
    }

protected:
    void paint(Canvas& canvas) const override {
        drawVerdict(canvas, area(), inState(State::Right) ? Verdict::Right : Verdict::Wrong);
    }
};

ButtonStyle choiceStyle(Color face, Color ink) {
    return {.face = face, .ink = ink, .textSize = 29, .radius = 14};
}

}  // namespace

QuestionPanel::QuestionPanel(Node& parent, int number, Kind kind, Color accent, std::string text,
                             std::function<void(Verdict)> answered)
    : Patch(parent, numbered("o", number), questionBox(number), tint(accent), kRadius),
      question(
          add<Label>("", Rect{16, 9, 318, 32}, TextStyle{19, kInk, Align::Left}, std::move(text))),
      tf_current(add<Label>("tf_current", Rect{336, 9, 56, 32}, TextStyle{21, kInk, Align::Right})),
      answered(std::move(answered)) {
    if (kind == Kind::YesOrNo) {
        addChoice(column(kYesNo, 0, 2, kChoiceGap), "YES");
        addChoice(column(kYesNo, 1, 2, kChoiceGap), "NO");
        return;
    }
    for (int index = 0; index < 3; ++index) {
        addChoice(column(kChoices, index, 3, kChoiceGap), "").caption.setName("tf_letter");
    }
}

Button& QuestionPanel::addChoice(Rect box, std::string text) {
    const std::size_t index = choices.size();
    auto& button = add<Button>(numbered("b", static_cast<int>(index) + 1), box,
                               choiceStyle(kWhite, kInk), std::move(text));
    // Captures the index, not a reference to the entry, since choices can move its entries when it
    // grows.
    button.onPress([this, index] { answer(choices[index]); });
    auto& bc = button.add<Node>("bc", button.face());
    bc.setState(ChoiceLook::Plain);
    choices.push_back({button, bc});
    return button;
}

void QuestionPanel::ask(const std::vector<std::string>& labels, const std::string& rightChoice) {
    for (std::size_t index = 0; index < choices.size(); ++index) {
        choices[index].button.setCaption(labels.at(index));
        // Each flag is written anew by comparing text: labels 4, 5, 6 with the right choice 5 mark
        // only b2. at throws if there are fewer labels than choices.
        choices[index].correct = labels.at(index) == rightChoice;
    }
}

void QuestionPanel::askAbout(std::string spelling, bool spelledRight) {
    // Adds a label and sets one flag without clearing the other, so it suits one call per panel.
    // The constructor adds YES first, so front is YES and back is NO.
    add<Label>("tf_word", kSpelling, TextStyle{34, kInk, Align::Left}, std::move(spelling));
    (spelledRight ? choices.front() : choices.back()).correct = true;
}

void QuestionPanel::answer(const Choice& choice) {
    // Locks all choices before anything else, so a question is answered once.
    for (const Choice& each : choices) each.button.setEnabled(false);
    const Color color = choice.correct ? kRight : kWrong;
    choice.bc.setState(choice.correct ? ChoiceLook::Right : ChoiceLook::Wrong);
    choice.button.setStyle(choiceStyle(color, kWhite));
    tf_current.setColor(shade(color));

    const Verdict verdict = choice.correct ? Verdict::Right : Verdict::Wrong;
    add<Tick>(verdict);
    // Called last, since the receiver may end the game and leave the screen.
    answered(verdict);
}

}  // namespace brivomar::lettermemory
