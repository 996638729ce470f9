/*
 * Puts one spelling up for a YES or NO, and after a right NO offers three to pick from.
 * `SpellingPick::deal` shuffles the spellings of a row onto hidden options and returns one of
 * them, which is meant for `GuessMc::restart`. `open` only uncovers what was dealt, so a `deal`
 * has to come first. Answers and picks leave through the callbacks, and neither class keeps which
 * spelling is right.
 */
#include "shell/guess_mc.h"

#include "runtime/text.h"
#include "ui/bar.h"

namespace brivomar {
namespace {

constexpr Millis kIntroLength = frames(35);
constexpr Rect kHelpCard = row(hud::kWordCard.y, 156);
constexpr Rect kFirstOption = row(412, 102);

}  // namespace

GuessMc::GuessMc(Node& parent, Color accent, Action start,
                 const std::function<void(Answer)>& checkCorrect)
    : Node(parent, "mcGuess"),
      asking(add<Node>("")),
      card(asking.add<WordCard>("", hud::kWordCard, "IS THIS SPELLED RIGHT?")) {
    setState(State::Intro);
    auto& intro = add<Card>("", hud::kWordCard);
    intro.onlyIn(State::Intro);
    intro.add<GetReady>("", intro.area().centre(), accent, kIntroLength, std::move(start));

    // The card and both buttons hang on this one node, so a single state change shows or removes
    // them together.
    asking.onlyIn(State::Guess);
    addAnswerButton(asking, "btnYes", Answer::Yes, card).onRelease([checkCorrect] {
        checkCorrect(Answer::Yes);
    });
    addAnswerButton(asking, "btnNo", Answer::No, card).onRelease([checkCorrect] {
        checkCorrect(Answer::No);
    });
}

void GuessMc::restart(std::string guess) {
    card.word.setText(std::move(guess));
    setState(State::Guess);
}

SpellingPick::SpellingPick(Node& parent, const std::function<void(Button&)>& checkWord)
    : Node(parent, ""), help(add<Node>("help", kHelpCard)) {
    help.hide();
    auto& card = help.add<Card>("", help.area());
    card.onlyIn(Help::Picking);
    card.add<Label>("", Rect{20, 28, 400, 30}, style::kCaption.sized(19).colored(kRight),
                    "WELL SPOTTED: THAT WAS MISSPELLED");
    card.add<Label>("", Rect{20, 68, 400, 50}, style::kTitle.sized(28), "PICK THE RIGHT SPELLING");

    for (int index = 0; index < static_cast<int>(options.size()); ++index) {
        auto& option = add<Button>(numbered("word", index + 1),
                                   kFirstOption.moved(0, index * (kFirstOption.height + kGap)),
                                   style::kAnswer);
        option.caption.setName("tf");
        option.onRelease([checkWord, &option] { checkWord(option); });
        option.hide();
        options[index] = &option;
    }
}

std::string SpellingPick::deal(const WordRow& row) {
    // The row needs at least two wrong spellings, since `at` throws on a missing one; further ones
    // are not used.
    std::array spellings{row.right, row.wrong.at(0), row.wrong.at(1)};
    stage().random.randomSort(spellings);
    for (std::size_t index = 0; index < options.size(); ++index) {
        options[index]->setCaption(spellings[index]);
        // The options are reused for every word, so the dimming of an earlier wrong pick has to be
        // undone. They stay hidden until `open`, or they would give the choice away during the YES
        // or NO.
        options[index]->revive();
        options[index]->hide();
    }
    help.show();
    help.setState(Help::Asking);
    // After the shuffle this may be the right spelling or a wrong one, and it is also the caption
    // of `word1`.
    return spellings.front();
}

void SpellingPick::open() {
    help.setState(Help::Picking);
    for (Button* option : options) option->show();
}

}  // namespace brivomar
