/*
 * Runs a quiz on remembering words. setWord starts a question and its counter and shows the word;
 * READY leads to startGuessing, which blanks it, picks the letter to ask for and opens the pad.
 * Letters then go through writeChar, and a right one leads back to setWord after a pause. The text
 * of tf_word doubles as a lock: while it is not empty, neither letters nor hints are taken.
 */
#include "games/eightmode/letter_screen.h"

#include <algorithm>

#include "shell/word_card.h"
#include "words/deck.h"

namespace brivomar::eightmode {
namespace {

constexpr QuizVariant kVariant{.label = "g2",
                               .panelName = "inter",
                               .numberName = "tf_count",
                               .numberCaption = "WORD",
                               .counterName = "tf_seconds",
                               .counterStart = 150,
                               .baseLives = 3};
// 150 steps of 100 ms give 15 seconds a word, and the best answer pays 150 + 10 = 160 points; the
// how-to in modes.cpp states both figures.
constexpr Millis kCounterStep = 100ms;
constexpr Number kPenalty = 5;
/// The last place that has an ordinal.
constexpr int kLastPlace = 10;

constexpr Millis kSlideLength = 200ms;
constexpr double kSlideDistance = 104;
constexpr Millis kPauseAfterRight = 200ms;
constexpr Millis kRightMarkLength = frames(12);
constexpr Millis kWrongMarkLength = frames(24);

constexpr Rect kCard = row(232, 226);
constexpr Rect kTitle{16, 22, 408, 40};
constexpr Rect kWord{18, 84, 404, 90};
// READY stays off the keys, so that a double tap on it types nothing.
constexpr Rect kReady{20, 474, 288, 82};
constexpr Rect kHint{320, 474, 140, 82};
constexpr double kPadTop = 576;

// Takes kWordsPerLength words from each list in turn, so the play order follows the lists.
// Together they must give at least kGameLength words, since setWord reads one for each question
// with at, which throws past the end.
Texts drawWords(const std::vector<WordBank>& lists, Random& random) {
    Texts words;
    for (const WordBank& list : lists) {
        Deck deck(list, random);
        for (int drawn = 0; drawn < kWordsPerLength; ++drawn) words.push_back(deck.draw().right);
    }
    return words;
}

}  // namespace

LetterScreen::LetterScreen(EightModeGame& game)
    : QuizScreen(game, kVariant, kCounterStep),
      a(drawWords(game.banks.letters, game.random())),
      card(add<Card>("", kCard)),
      mcTitle(card.add<Node>("mcTitle", kTitle)),
      tf_letter(mcTitle.add<Label>("tf_letter", mcTitle.area(),
                                   style::kTitle.sized(28).colored(game.accent))),
      tf_word(card.add<Label>("tf_word", kWord, style::kWord)),
      advice(add<Label>("", kReady.inset(6, 8), style::kMessage.sized(19).colored(kMuted))),
      mcReady(add<Button>("mcReady", kReady, style::primary(game.accent), "READY")),
      btnHint(panel.add<Button>("btnHint", kHint, style::kOffer, "HINT", icons::kHelp)),
      pad(add<LetterPad>(kPadTop, [this](char letter) { writeChar(letter); })) {
    addExit("btnExit").onPress([&game] { game.endGame(); });
    addTitle();
    if (!game.practice) addStartLives();
    card.clipChildren();
    counter.hide();
    mcReady.onPress([this] { startGuessing(); });
    mcReady.hide();
    btnHint.onPress([this] { showHint(); });
    playIntro(kCard, [this] { setWord(); });
}

void LetterScreen::addTitle() {
    mcTitle.add<Label>("", mcTitle.area(), style::kCaption.sized(19), "REMEMBER THIS WORD")
        .onlyIn(Title::Remember);
    tf_letter.onlyIn(Title::Ask);
    // The answer's place: a single one, so that it gives away no length.
    auto& slot = mcTitle.add<Patch>("", Rect::around(kWord.centre() - kTitle.origin(), 88, 104),
                                    tint(game.accent), 16);
    slot.add<Patch>("", Rect{18, 86, 52, 5}, game.accent, 2.5);
    slot.onlyIn(Title::Ask);
}

void LetterScreen::addStartLives() {
    const Rect line{kMargin, lifeRow.box().y, 124, lifeRow.box().height};
    const TextStyle look = style::kCaption.sized(15);
    panel.add<Label>("", line, look.aligned(Align::Right), "STARTING LIVES");
    // Written once, this keeps the number the game began with, extra lives included.
    panel.add<Label>("tf_lives", Rect{line.right() + 6, line.y, 28, line.height},
                     look.sized(19).aligned(Align::Left), std::to_string(lives));
}

void LetterScreen::setWord() {
    // This raises current, so it must come before the word is read. It also starts the counter, so
    // the time spent learning the word counts.
    if (!nextQuestion()) return;
    const std::string& word = a.at(current - 1);
    game.saveCorrect(word);
    tf_word.setText(word);
    slide.start(kSlideLength, [this](double progress) {
        tf_word.setBox(kWord.moved(between(-kSlideDistance, 0.0, progress), 0));
    });
    mcTitle.setState(Title::Remember);
    counter.setVisible(!game.practice);
    advice.setText("");
    mcReady.show();
}

void LetterScreen::startGuessing() {
    const std::string& word = a.at(current - 1);
    // A word of 7 letters gives an index from 0 to 6, one of 12 letters from 0 to 9.
    const int index = game.random().below(std::min(static_cast<int>(word.size()), kLastPlace));
    asked = word[index];
    tf_word.setText("");
    tf_letter.setText("THE " + ordinal(index + 1) + " LETTER IS?");
    mcTitle.setState(Title::Ask);
    // The last life hides the hint and practice gives it free, so in both cases the text names no
    // price.
    const bool hintCosts = btnHint.visible() && !game.practice;
    advice.setText(hintCosts ? "Tap the letter. A hint costs a life and 5 points."
                             : "Tap the letter.");
    pad.setLive(true);
    mcReady.hide();
}

void LetterScreen::writeChar(char letter) {
    if (!takesLetter()) return;
    tf_word.setText(std::string(1, letter));
    if (letter == asked) {
        mcTick.play(Verdict::Right, kRightMarkLength);
        winQuestion();
        pad.setLive(false);
        after(kPauseAfterRight, [this] { setWord(); });
    } else {
        // The letter stays in tf_word until the mark ends, which keeps further taps out; the
        // question and its counter go on.
        mcTick.play(Verdict::Wrong, kWrongMarkLength, [this] { tf_word.setText(""); });
        game.playSound(sounds::wrong);
        pad.flash(letter, kWrongMarkLength);
        decreaseLife();
    }
}

void LetterScreen::showHint() {
    // The hint is paid for first and then typed as the right letter, so it still earns the
    // counter: with 80 left, -5 and then 80 + 10.
    if (takesLetter() && decreaseLife()) writeChar(asked);
}

void LetterScreen::timeOut() {
    game.playSound(sounds::wrong);
    pad.setLive(false);
    mcTick.rest();  // The end of a wrong letter's mark would wipe the next word.
    if (decreaseLife()) setWord();
}

bool LetterScreen::decreaseLife() {
    if (game.practice) return true;
    // The points go before the life, because survivesMiss may end the game and OverScreen books
    // game.score.
    addPoints(-kPenalty);
    const bool survives = survivesMiss();
    // With one life left the button goes away, so a hint cannot take the last one.
    btnHint.setVisible(lives > 1);
    return survives;
}

}  // namespace brivomar::eightmode
