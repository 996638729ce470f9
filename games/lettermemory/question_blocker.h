#pragma once

#include "ui/shapes.h"

namespace brivomar::lettermemory {

/// The cover `blocker`. It hides the questions that are still to come and catches their touches.
class QuestionBlocker : public Node {
public:
    enum class State { AllCovered = 1, FirstOpen, SecondOpen, AllOpen };

    /// `showO` hears the one press that the cover takes.
    QuestionBlocker(Node& parent, Color accent, bool scored, Action showO);

    void uncoverNext();

    /// Sets the clock, which shows while all questions are covered.
    void setClock(std::string text) { tf_limit.setText(std::move(text)); }

protected:
    void paint(Canvas& canvas) const override;

private:
    Color accent;
    Node& invitation;
    Label& tf_limit;
};

}  // namespace brivomar::lettermemory
