/*
 * Runs one round as a chain of events: the cover's press hides the word and opens question 1, and
 * each answer opens and fills the next question, until the third stops the clock and brings the
 * button that leads on. The clock's tick and the answers share limit. Score, lives and the round
 * number are kept in the game's course, so they outlast this screen.
 */
#include "games/lettermemory/play_screen.h"

#include <algorithm>

#include "games/lettermemory/pause_screen.h"
#include "runtime/text.h"
#include "shell/word_card.h"

namespace brivomar::lettermemory {
namespace {

constexpr int kChoices = 3;
constexpr Number kPenalty = 25;
constexpr double kRightVolume = 2;

}  // namespace

PlayScreen::PlayScreen(LetterMemoryGame& game) : GameScreen(game, "game"), game(game) {
    addExit("btnExit").onPress([&game] { game.showEnd(); });
    addWordCaptions();
    mcLives.setLives(course.lives);
    o2.question.setName("tfQ");
    btnNext.setState(course.lastRound() ? NextLook::LastRound : NextLook::NextRound);
    btnNext.onPress([this] { goNext(); });
    btnNext.hide();
    setO1();

    // Only a scored round starts tm, so in practice countdown never runs and neither limit nor the
    // game's budget falls.
    if (game.practice()) {
        setUpPractice();
    } else {
        showClock();
        tm.start(limit);
    }
}

void PlayScreen::addWordCaptions() {
    const auto addCaption = [this](WordLook look, const char* text) {
        hidden.add<Label>("", Rect{20, 12, 400, 26}, style::kCaption, text).onlyIn(look);
    };
    addCaption(WordLook::Shown, "REMEMBER THIS WORD");
    addCaption(WordLook::Hidden, "THE WORD IS HIDDEN");
    addCaption(WordLook::ShownAgain, "THE WORD WAS");
    // One strip for every word, so that it gives away no length.
    hidden.add<Patch>("", tf_word.box().inset(40, 16), kSand, 12).onlyIn(WordLook::Hidden);
    hidden.setState(WordLook::Shown);
}

void PlayScreen::setUpPractice() {
    tf_limit.moveBy(hud::kBesideLeft.centre().x - hud::kMiddle.centre().x, 0);
    tf_limit.caption.setText("TAKE YOUR TIME");
    tf_limit.value.setColor(game.accent);
    tf_limit.setText("PRACTICE");
    blocker.setClock("-");
    tf_score.hide();
    for (QuestionPanel* panel : {&o1, &o2, &o3}) panel->tf_current.hide();
    mcLives.setAlpha(0);
}

void PlayScreen::countdown() {
    --limit;
    showClock();
    // In budget mode each tick also takes one from the budget of the whole game, which can end it
    // in the middle of a round. A limit of zero ends nothing here.
    if (onBudget && --course.gameLimit == 0) game.showEnd();
}

void PlayScreen::showClock() {
    const std::string points = numbered("+", limit);
    tf_limit.setText(points);
    blocker.setClock(points);
}

void PlayScreen::showO() {
    tf_word.hide();
    hidden.setState(WordLook::Hidden);
    blocker.uncoverNext();
}

void PlayScreen::setO1() {
    const int length = static_cast<int>(word.size());
    // The draw must be 0, 1 or 2, so that the true length stays among the three numbers: for 5
    // letters a draw of 1 gives 4, 5 and 6.
    const int least = length - game.random().below(kChoices);
    o1.ask({std::to_string(least), std::to_string(least + 1), std::to_string(least + 2)},
           std::to_string(length));
}

void PlayScreen::setO2() {
    // The first letter is too easy to ask for.
    const int place = 2 + game.random().below(static_cast<int>(word.size()) - 1);
    const std::string wanted = word.substr(place - 1, 1);
    // The wanted letter goes in first so that the cut to three cannot drop it, and the shuffle
    // comes last to hide its place. For CRANE and place 3 the list is A, C, R, N, E, then A, C, R.
    Texts letters{wanted};
    for (const char letter : word) addOnce(letters, std::string(1, letter));
    letters.resize(kChoices);
    game.random().randomSort(letters);
    o2.question.setText("WHAT IS THE " + ordinal(place) + " LETTER?");
    o2.ask(letters, wanted);
}

void PlayScreen::setO3() {
    const bool spelledRight = game.random().coin();
    o3.askAbout(spelledRight ? word : course.misspelling(), spelledRight);
}

void PlayScreen::answerO1(Verdict verdict) {
    blocker.uncoverNext();
    setO2();
    // settle comes last because a wrong answer can take the last life and leave this screen.
    settle(o1, verdict);
}

void PlayScreen::answerO2(Verdict verdict) {
    blocker.uncoverNext();
    setO3();
    settle(o2, verdict);
}

void PlayScreen::answerO3(Verdict verdict) {
    tm.stop();
    btnNext.show();
    tf_limit.caption.setText("WORD");
    tf_limit.setText("COMPLETE");
    tf_word.show();
    hidden.setState(WordLook::ShownAgain);
    settle(o3, verdict);
}

void PlayScreen::settle(QuestionPanel& panel, Verdict verdict) {
    const bool right = verdict == Verdict::Right;
    const Number points = right ? limit : -kPenalty;
    panel.tf_current.setText((right ? "+" : "") + std::to_string(points));
    // The total stops at 0 while the panel shows the full loss: 10 points and a wrong answer give
    // 0 beside -25.
    course.score = std::max<Number>(course.score + points, 0);
    tf_score.setNumber(course.score);
    if (right) {
        game.playSound(sounds::right, kRightVolume);
    } else {
        setLives();
    }
}

void PlayScreen::setLives() {
    game.playSound(sounds::wrong);
    if (game.practice()) return;
    mcLives.setLives(--course.lives);
    if (course.lives == 0) game.showEnd();
}

void PlayScreen::goNext() {
    if (course.lastRound()) {
        game.showEnd();
        return;
    }
    // Raised first, as PauseScreen reads the round in its constructor.
    ++course.round;
    gotoScreen<PauseScreen>(game);
}

}  // namespace brivomar::lettermemory
