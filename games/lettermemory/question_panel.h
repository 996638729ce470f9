#pragma once

#include <vector>

#include "ui/button.h"
#include "ui/mark.h"
#include "ui/shapes.h"

namespace brivomar::lettermemory {

inline constexpr int kQuestions = 3;

/// The place of question 1, 2 or 3 on the stage.
constexpr Rect questionBox(int number) {
    return row(350 + (number - 1) * 122, 114);
}

/// One question, `o1` to `o3`: its text over the choices `b1`, `b2`, ... It takes one answer, marks
/// it, and hands on the verdict.
class QuestionPanel : public Patch {
public:
    enum class Kind {
        /// Three choices, which `ask` labels.
        OneOfThree,
        /// YES and NO, beside the spelling that `askAbout` shows.
        YesOrNo,
    };

    QuestionPanel(Node& parent, int number, Kind kind, Color accent, std::string text,
                  std::function<void(Verdict)> answered);

    /// `rightChoice` is one of the three `labels`.
    void ask(const std::vector<std::string>& labels, const std::string& rightChoice);
    void askAbout(std::string spelling, bool spelledRight);

    Label& question;
    /// The points that the answer won or lost.
    Label& tf_current;

private:
    struct Choice {
        Button& button;
        Node& bc;
        bool correct = false;
    };

    Button& addChoice(Rect box, std::string text);
    void answer(const Choice& choice);

    std::function<void(Verdict)> answered;
    std::vector<Choice> choices;
};

}  // namespace brivomar::lettermemory
