/*
 * Each action learns the word on show, then answers a waiting request, makes the best move that
 * the speller finds, or fiddles. A mood sets how often good play is tried, and lasts for a drawn
 * number of actions. All of it goes through `Session`, which replaces its `View` with each
 * command, so pointers into the view must not be used after one. Luck decides whether replies are
 * held back or spoiled, and whether flushes fail and the player restarts the app.
 */
#include "tools/random_player/random_player.h"

#include <array>

#include "runtime/text.h"
#include "tools/driver/protocol.h"
#include "tools/random_player/fault.h"
#include "tools/random_player/replies.h"

namespace brivomar {
namespace {

/// Longer than any intro, or any pause between two questions.
constexpr Millis kLongestInterlude = 3s;

}  // namespace

// `moodLeft` starts at 0, so the first call picks a mood.
void RandomPlayer::act() {
    if (--moodLeft < 0) changeMood();
    speller.watch(session.view());
    if (!session.requests().empty() && (luck == Luck::Good || chance(30))) {
        answerRequest();
    } else if (!chance(skill) || !playWell()) {
        fiddle();
    }
    trimName();
}

/// The board takes a name of any length, and keeps it; no field has room for that.
void RandomPlayer::trimName() {
    constexpr std::size_t kLongestName = 25;
    const std::size_t length = session.view().text("leader.tf_name").size();
    if (length <= kLongestName) return;
    // With 30 letters this presses 1 to 40 times, so now and then the key is also tried on a name
    // that is already empty.
    for (int count = 1 + random.below(static_cast<int>(length) + 10); count > 0; --count) {
        session.run("key backspace");
    }
}

void RandomPlayer::changeMood() {
    // Two of the five moods have skill 0 and never try to play well.
    constexpr std::array kSkills{0, 0, 60, 90, 100};
    skill = random.pick(kSkills);
    moodLeft = 20 + random.below(skill == 100 ? 400 : 120);
    if (luck == Luck::Bad) session.run(chance(8) ? "flushes fail" : "flushes work");
}

bool RandomPlayer::playWell() {
    // Some panels open only between two levels, so even a champion looks around there.
    if (!session.view().inPlay && chance(20)) return false;
    if (const StageObject* move = speller.bestMove(session.view())) {
        session.tap(*move);
        // The tap may have brought up a word that is gone after the wait, so it is read now.
        speller.watch(session.view());
        session.wait(Millis(random.below(500)));
        waitedForQuestion = 0ms;
        return true;
    }
    // In play without a move, the next question may be on its way. After eight glances, 3200 ms,
    // the player stops waiting for it, until a move or a touch on a control sets the count back to
    // 0.
    if (!session.view().inPlay || waitedForQuestion > kLongestInterlude) return false;
    constexpr Millis kGlance = 400ms;
    session.wait(kGlance);
    waitedForQuestion += kGlance;
    return true;
}

void RandomPlayer::fiddle() {
    struct Habit {
        void (RandomPlayer::*action)();
        int perThousand;
    };
    // The shares have to add up to 1000, or the walk below could run past the end. A roll of 700
    // loses 660, and the 40 left fall within the 200 of `pause`.
    constexpr std::array<Habit, 8> kHabits{{{&RandomPlayer::touchControl, 660},
                                            {&RandomPlayer::pause, 200},
                                            {&RandomPlayer::drag, 60},
                                            {&RandomPlayer::type, 45},
                                            {&RandomPlayer::pressKey, 15},
                                            {&RandomPlayer::stepOut, 10},
                                            {&RandomPlayer::goHome, 5},
                                            {&RandomPlayer::makeTrouble, 5}}};
    int roll = random.below(1000);
    const Habit* habit = kHabits.data();
    for (; roll >= habit->perThousand; ++habit) roll -= habit->perThousand;
    (this->*habit->action)();
    if (luck == Luck::Bad && chance(4)) session.run("shot /dev/null 0.2");
}

void RandomPlayer::touchControl() {
    const View& view = session.view();
    if (view.controls.empty()) return pause();
    // The keys of a keyboard count as one control, or it would hardly touch anything else there.
    const auto touchesOf = [&](const StageObject& control) -> int& {
        const std::string caption = captionOf(*control.node);
        const bool isKey = caption.size() == 1 && isLetter(caption.front());
        return touches[view.place + ' ' + (isKey ? "" : control.path)];
    };
    const StageObject* chosen = &random.pick(view.controls);
    // In 60 of 100 cases the least touched control wins. The comparison is strict, so on a tie the
    // one drawn at random stays.
    if (chance(60)) {
        for (const StageObject& other : view.controls) {
            if (touchesOf(other) < touchesOf(*chosen)) chosen = &other;
        }
    }
    ++touchesOf(*chosen);
    waitedForQuestion = 0ms;
    // Read before the tap, which replaces the view that `chosen` points into.
    const bool editsWords = chosen->path.starts_with("editor.f");
    session.tap(*chosen);
    if (editsWords && chance(20)) return typeTenWords();
    if (chance(20)) type();
}

/// Chance alone would never fill the words editor, and so never get past it.
void RandomPlayer::typeTenWords() {
    constexpr std::array kWords{"rhythm", "weird",     "separate", "island",   "calendar",
                                "friend", "Wednesday", "believe",  "tomorrow", "unfortunately"};
    session.run("tap editor.btnErase");
    int field = 0;
    for (const char* word : kWords) {
        session.run(numbered("tap editor.f", ++field));
        session.run(std::string("type ") + word);
    }
}

void RandomPlayer::drag() {
    const auto anywhere = [this] {
        return Point{random.unit() * kStage.width, random.unit() * kStage.height};
    };
    const Point start = anywhere();
    session.touch("down", start);
    if (chance(40)) pause();
    // One press in ten is left without its release.
    if (chance(90)) session.touch("up", chance(70) ? start : anywhere());
}

void RandomPlayer::type() {
    constexpr std::array kTexts{"a", "Ann", "W", "word", "7", "é&=%", "two words", "necessary"};
    session.run(chance(30) ? "key backspace" : std::string("type ") + random.pick(kTexts));
}

void RandomPlayer::pause() {
    const Millis longest = chance(3) ? 130s : chance(25) ? 3s : 300ms;
    session.wait(Millis(random.below(static_cast<int>(longest.count()))));
}

void RandomPlayer::pressKey() {
    constexpr std::array kKeys{"key back", "key menu", "key search"};
    session.run(random.pick(kKeys));
}

void RandomPlayer::stepOut() {
    session.run("background");
    pause();
    session.run("foreground");
}

/// Wherever the player is, Back leads to the launcher's menu.
void RandomPlayer::goHome() {
    constexpr int kMostPresses = 3;
    for (int presses = 0; session.view().place != "launcher menu"; ++presses) {
        // The loop looks at the place before it counts, so the third press may still arrive.
        if (presses == kMostPresses) throw Fault(session.view().place + ": Back leads nowhere");
        session.run("key back");
        if (session.view().place == "launcher") session.wait(kLongestInterlude);
    }
}

void RandomPlayer::answerRequest() {
    // A copy, since `run` drops a finished request from the list.
    const HttpRequest request = random.pick(session.requests());
    const std::string body = goodReply(request, random);
    // Of 100 outcomes under bad luck, some 65 are good replies, 12 are failures and 23 are broken
    // replies.
    if (luck == Luck::Good || chance(65)) {
        session.run(replyCommand(request.id, body));
    } else if (chance(35)) {
        session.run("fail " + std::to_string(request.id));
    } else {
        // `run` checks the screen that the reply leads to, so the excuse has to come first.
        session.excuseLayout();
        session.run(replyCommand(request.id, broken(body, random)));
    }
}

void RandomPlayer::makeTrouble() {
    if (luck == Luck::Bad) session.restart();
}

}  // namespace brivomar
