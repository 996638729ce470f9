#pragma once

#include "ui/shapes.h"

namespace brivomar {

/// One numbered line of a `ListEditor`.
class EntryField : public Node {
public:
    /// The states of `bc`.
    enum class Look { Normal = 1, Chosen, Repeat };
    /// The states of `mcTick`.
    enum class Tick { Unfinished = 1, Complete };

    /// An entry counts from `shortest` letters on.
    EntryField(Node& parent, int num, Rect box, Color accent, std::string placeholder,
               std::size_t shortest);

    const std::string& text() const { return tf.text(); }
    void setText(std::string text);
    bool complete() const { return mcTick.inState(Tick::Complete); }

    /// Also takes a repeat mark away.
    void setChosen(bool chosen);
    void markRepeat() { setLook(Look::Repeat); }

private:
    void setLook(Look look);

    Color accent;
    std::string placeholder;
    std::size_t shortest;

    Patch& bc;
    Patch& inside;
    Label& info;
    Label& tf;
    Patch& caret;
    Node& mcTick;
};

}  // namespace brivomar
