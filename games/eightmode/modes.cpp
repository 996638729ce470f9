/*
 * Supplies the name and the how-to lines of each mode. Modes that play alike share a template and
 * fill in what differs, such as the task and the seconds. Most figures in the texts are written by
 * hand and must follow the constants that the screens play by.
 */
#include "games/eightmode/modes.h"

#include <array>

#include "shell/tick_round.h"

namespace brivomar::eightmode {
namespace {

// These lines repeat the numbers of pick_screen.cpp: a counter from 90 pays at most 90 + 10 = 100
// points, and a wrong tap costs its kPenalty of 10.
std::vector<Rule> pickRules(const std::string& task, const std::string& seconds) {
    return {
        {icons::kTick, task + " 15 questions."},
        {icons::kStar, "Be quick: a right tap earns up to 100 points."},
        {icons::kClock, "You have " + seconds + " seconds a question. Too slow costs a life."},
        {icons::kHeart, "A wrong tap costs 10 points and one of 5 lives."},
    };
}

std::vector<Rule> letterRules() {
    return {
        {icons::kTick, "Learn the word, tap READY, then name a letter. 15 words."},
        {icons::kStar, "Be quick: the right letter earns up to 160 points."},
        {icons::kClock, "You have 15 seconds a word, to learn it and to answer."},
        {icons::kHeart, "A wrong letter, a hint or a time-out costs 5 points and one of 3 lives."},
    };
}

std::vector<Rule> guessRules(std::string task, std::string points, const std::string& seconds) {
    return {
        {icons::kTick, std::move(task)},
        {icons::kClock, "The game lasts " + seconds +
                            " seconds. A mistake, or 10 seconds on a word, costs one of 5 lives."},
        {icons::kStar, std::move(points)},
        {icons::kCross,
         "A wrong YES costs 20 points, a wrong NO 50. A score left under 50 drops to 0."},
    };
}

}  // namespace

std::string nameOf(Mode mode) {
    // The names stand in the order of Mode, whose numbers start at 1, so QuickJudge, 7, reads slot
    // 6. A new mode needs a name here too: a slot left without one would hold a null pointer, from
    // which no string can be made.
    constexpr std::array<const char*, kModes> kNames{
        "FIND THE MISTAKE", "FIND THE RIGHT ONE", "TWO WORDS",   "TWO SPELLINGS",
        "NAME THE LETTER",  "JUDGE AND FIX",      "QUICK JUDGE", "TICK AND CHECK"};
    return kNames.at(static_cast<int>(mode) - 1);
}

std::vector<Rule> rulesOf(Mode mode) {
    switch (mode) {
        case Mode::FindMistake:
            return pickRules("Tap the one misspelled word of four.", "54");
        case Mode::FindRight:
            return pickRules("Tap the one word of four spelled right.", "54");
        case Mode::TwoWords:
            // 90 steps of 250 ms make 22.5 seconds, and the 150 ms of Two Spellings make 13.5.
            return pickRules("Tap the one word of two spelled right.", "about 22");
        case Mode::TwoSpellings:
            return pickRules("Tap the right one of two spellings.", "about 13");
        case Mode::NameLetter:
            return letterRules();
        case Mode::JudgeAndFix:
            return guessRules("Is the word spelled right? After a NO, pick the right spelling.",
                              "Be quick: a word earns up to 100, a pick up to 125 more.", "75");
        case Mode::QuickJudge:
            return guessRules("Is the word spelled right? Tap YES or NO.",
                              "Be quick: a word earns up to 100 points.", "60");
        case Mode::TickAndCheck:
            // This mode leaves the switch for the return below.
            break;
    }
    return tickRules(kGameLength);
}

}  // namespace brivomar::eightmode
