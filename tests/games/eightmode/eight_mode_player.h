#pragma once

#include "tests/support/tick_player.h"

namespace brivomar {

/// A player who knows all eight modes.
class EightModes : public TickPlayer {
protected:
    static constexpr Millis kQuizIntro = frames(37);
    static constexpr Millis kAfterRightLetter = 200ms;

    /// From the game's menu or from before the app's start, into a mode's intro.
    void startMode(int mode) {
        if (moduleName().empty()) openGame(2);
        tap(numbered("btnType", mode));
        wait(TouchGuard::kWait);  // START comes up where the mode was.
        tap("btnStart");
    }

    nlohmann::json records() const { return stored("halbrechtspro"); }

    /// The options that show a right spelling, or those that show a wrong one.
    Texts options(bool spelledRight) {
        Texts found;
        for (const std::string option : {"word1", "word2", "word3", "word4"}) {
            if (shows(option) && isRightSpelling(text(option + ".tf")) == spelledRight) {
                found.push_back(option);
            }
        }
        return found;
    }

    /// Taps the one option that answers a question of the pick screen.
    void pickAnswer() {
        const Texts answers = options(state("mcTitle") != 1);
        ASSERT_EQ(answers.size(), 1U);
        tap(answers.front());
    }

    /// Memorises the word, taps READY, and answers with the letter that is then asked for.
    char askedLetter() {
        const std::string word = text("tf_word");
        tap("mcReady");
        std::size_t place = 0;
        for (const std::string ordinal :
             {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH", "SEVENTH", "EIGHTH"}) {
            if (text("mcTitle.tf_letter") == "THE " + ordinal + " LETTER IS?") break;
            ++place;
        }
        return word.at(place);
    }

    void tapLetter(char letter) {
        const auto place = std::string_view("QWERTYUIOPASDFGHJKLZXCVBNM").find(letter);
        tap(numbered("letter", static_cast<int>(place) + 1));
    }
    void tapLetterOtherThan(char letter) { tapLetter(letter == 'A' ? 'B' : 'A'); }

    /// Counts the words of the review on "over", page by page.
    std::size_t reviewedWords() {
        if (shows("leader")) tap("leader.btnClose2");
        wait(TouchGuard::kWait);  // The form uncovered the screen where the last answer was tapped.
        tap("btnR");
        std::size_t count = 0;
        while (true) {
            const std::string page = text("tf_words");
            for (const std::string_view word : split(page, '\n')) count += isRightSpelling(word);
            if (!shows("btnNext")) break;
            tap("btnNext");
        }
        tap("mcProgress.btnQuit");
        wait(TouchGuard::kWait);  // The review uncovered the screen where its pages were turned.
        return count;
    }

    /// Expects "over" with the board open, and `score` as the only game booked under `mode`.
    void expectBooked(int mode, int score) {
        ASSERT_EQ(screen(), "over");
        EXPECT_EQ(number("leader.score"), score);
        EXPECT_EQ(records()[numbered("g", mode)], score);
        EXPECT_EQ(records()[numbered("progress", mode)], nlohmann::json({0, score}));
    }
};

}  // namespace brivomar
