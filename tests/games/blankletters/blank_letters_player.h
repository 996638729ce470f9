#pragma once

#include <cmath>

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {

/// Plays Blank Letters on its A to Z tiles, by what the screen shows.
class BlankLetters : public Player {
protected:
    static constexpr int kWords = 10;
    static constexpr Millis kPause = 750ms;
    static constexpr Millis kWordDone = 350ms;

    void startLevel(int level) {
        tap(numbered("btn", level));
        wait(TouchGuard::kWait);  // START comes up where the level was.
        tap("btnStart");
        wait(kPause);
    }

    /// Blanks the word, and answers what it was.
    std::string blankWord() {
        std::string word = text("tf_word");
        tap("btnTap");
        wait(TouchGuard::kWait);  // The pad comes up where the word was tapped.
        return word;
    }

    /// The position of the letter that the marker lies on.
    std::size_t marked() {
        const Rect high = box("high");
        const double length = static_cast<double>(text("tf_word").size());
        const double place = (high.x - box("tf_word").centre().x) / high.width + length / 2;
        EXPECT_NEAR(place, std::round(place), 0.01);
        return std::lround(place);
    }

    void tapLetter(char letter) { tap(numbered("letter", letter - 'A' + 1)); }
    void miss(const std::string& word) { tapLetter(word.at(marked()) == 'A' ? 'B' : 'A'); }

    /// Fills every blank, and answers their positions in the order asked.
    std::vector<std::size_t> fill(const std::string& word) {
        std::vector<std::size_t> asked;
        while (shows("high") && asked.size() < word.size()) {
            asked.push_back(marked());
            EXPECT_EQ(text("tf_word").at(asked.back()), '_');
            tapLetter(word.at(asked.back()));
        }
        EXPECT_EQ(text("tf_word"), word);
        return asked;
    }

    /// Plays on to "over" without a mistake, and answers the words.
    Texts finish() {
        Texts words;
        while (screen() == "game" && words.size() < kWords) {
            words.push_back(blankWord());
            fill(words.back());
            wait(kWordDone + kPause);
        }
        return words;
    }

    nlohmann::json records() const { return stored("nodwyre"); }
};

}  // namespace brivomar
