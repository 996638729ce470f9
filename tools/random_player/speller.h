#pragma once

#include "tools/random_player/view.h"

namespace brivomar {

/// Knows every word and every game's rules, and goes only by what the screen shows.
class Speller {
public:
    /// Memorises the word that shows, for the games that then hide it.
    void watch(const View& view);
    /// The control that answers rightly or leads to the next question; null for none.
    const StageObject* bestMove(const View& view) const;

private:
    const StageObject* fillGap(const View& view) const;
    const StageObject* recall(const View& view) const;
    std::string letterAskedBy(const std::string& question) const;

    std::string word;
};

}  // namespace brivomar
