/*
 * Plays four modes with one set of code; a row of kPickModes gives the number of options, the pace
 * and the texts. The options are built once, hidden, and filled again by showOptions for each
 * question. A right tap pays and moves on at once, while a wrong one costs points and a life and
 * leaves the question open. When the counter runs out, a life goes and the next question comes.
 */
#include "games/eightmode/pick_screen.h"

#include <array>

#include "runtime/text.h"
#include "words/deck.h"

namespace brivomar::eightmode {
namespace {

constexpr QuizVariant kVariant{.label = "g1",
                               .numberName = "tf_word",
                               .numberCaption = "QUESTION",
                               .counterName = "tf_count",
                               .counterStart = 90,
                               .baseLives = 5};
constexpr Number kPenalty = 10;

constexpr Rect kTitle = row(232, 124);
constexpr Rect kLine{200, 374, 80, 6};
constexpr Rect kOptions = row(400, 380);
/// Two options leave room to move them down.
constexpr double kPairHeight = 154;
/// Two Spellings stands lower than Two Words, which it would otherwise be taken for.
constexpr double kTitleDrop = 50;
constexpr double kOptionsDrop = 60;

struct PickMode {
    int options;
    Millis counterStep;
    const char* task;
    const char* detail;
};

// The rows follow the first four values of Mode, and pickModeOf throws for a later one. With the
// counter at 90, the steps give 54, 54, 22.5 and 13.5 seconds.
constexpr std::array<PickMode, 4> kPickModes{{
    {kMostOptions, 600ms, "TAP THE MISSPELLED WORD", "The other three are spelled right."},
    {kMostOptions, 600ms, "TAP THE WORD SPELLED RIGHT", "The other three are misspelled."},
    {2, 250ms, "TAP THE WORD SPELLED RIGHT", "The other one is misspelled."},
    {2, 150ms, "TAP THE RIGHT SPELLING", "Both are meant to be the same word."},
}};

const PickMode& pickModeOf(Mode mode) {
    return kPickModes.at(static_cast<int>(mode) - 1);
}

}  // namespace

PickScreen::PickScreen(EightModeGame& game)
    : QuizScreen(game, kVariant, pickModeOf(game.mode).counterStep) {
    addExit("btnExit").onRelease([&game] { game.endGame(); });
    addTitle();
    addOptions();
    // The intro card covers the options exactly, so addOptions must have run before their boxes
    // are read here.
    const double top = options.front()->box().y;
    playIntro(row(top, options.back()->box().bottom() - top), [this] { showOptions(); });
}

void PickScreen::addTitle() {
    const double drop = game.mode == Mode::TwoSpellings ? kTitleDrop : 0;
    auto& mcTitle = add<Patch>("mcTitle", kTitle.moved(0, drop), tint(game.accent), kCardRadius);
    mcTitle.setState(game.mode);
    mcTitle.add<Label>("", Rect{16, 26, 408, 40}, style::kTitle.colored(shade(game.accent)),
                       pickModeOf(game.mode).task);
    mcTitle.add<Label>("", Rect{16, 66, 408, 30}, TextStyle{20, kInk},
                       pickModeOf(game.mode).detail);
    add<Patch>("mcLine", kLine.moved(0, drop), kSand, kLine.height / 2);
}

void PickScreen::addOptions() {
    const int count = pickModeOf(game.mode).options;
    const bool pair = count < kMostOptions;
    // Four heights and the three gaps between them fill kOptions exactly: with a gap of 12, say,
    // each is 392 / 4 - 12 = 86 tall, and 4 * 86 + 3 * 12 = 380.
    const double height = pair ? kPairHeight : (kOptions.height + kGap) / count - kGap;
    const double top = kOptions.y + (game.mode == Mode::TwoSpellings ? kOptionsDrop : 0);
    for (int index = 0; index < count; ++index) {
        auto& option =
            add<Button>(numbered("word", index + 1), row(top + index * (height + kGap), height),
                        pair ? style::kAnswer.sized(46) : style::kAnswer);
        option.caption.setName("tf");
        option.onRelease([this, &option] { checkWord(option); });
        option.hide();
        options.push_back(&option);
    }
}

void PickScreen::showOptions() {
    if (!nextQuestion()) return;
    answer = game.random().pick(options);
    const bool seeksMistake = game.mode == Mode::FindMistake;
    Deck a(game.banks.pick, game.random());
    const WordRow* row = nullptr;
    for (Button* option : options) {
        // Two Spellings draws once and uses the row for both options, so they show one word
        // spelled two ways; the other modes draw a row for each option.
        if (row == nullptr || game.mode != Mode::TwoSpellings) {
            row = &a.draw();
            game.saveCorrect(row->right);
        }
        // In Find the Mistake the answer gives true == true and is misspelled, the rest false ==
        // true and are right. In the other modes true == false makes the answer right, and false
        // == false makes the rest misspelled.
        const bool misspelled = (option == answer) == seeksMistake;
        option->setCaption(misspelled ? row->wrong.front() : row->right);
        option->revive();
        option->show();
    }
}

void PickScreen::checkWord(Button& option) {
    if (&option == answer) {
        mcTick.playOn(option, Verdict::Right);
        winQuestion();
        showOptions();
        return;
    }
    mcTick.playOn(option, Verdict::Wrong);
    game.playSound(sounds::wrong);
    option.dim(kDeadAlpha);
    addPoints(-kPenalty);
    survivesMiss();
}

void PickScreen::timeOut() {
    if (!survivesMiss()) return;
    game.playSound(sounds::wrong);
    showOptions();
}

}  // namespace brivomar::eightmode
