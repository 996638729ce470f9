/*
 * Chooses moves from the controls on show and the one word it remembers. `watch` has to see the
 * views as they come, since the word may be hidden by the time `fillGap` and `recall` need it.
 * `bestMove` tries its rules in a fixed order and takes the first control found. `goOn` comes
 * last, so a button that moves on is pressed only when no other rule has a move.
 */
#include "tools/random_player/speller.h"

#include <array>
#include <cmath>

#include "runtime/text.h"
#include "tools/driver/spellings.h"

namespace brivomar {
namespace {

constexpr int kMostChoices = 4;

// `wordSpelledBy` also leads wrong forms to their word, so only a form that leads to itself is
// right.
bool isRight(const std::string& form) {
    return wordSpelledBy(form) == form;
}

/// The control that reads `caption` and whose path holds `within`.
const StageObject* reading(const View& view, const std::string& caption,
                           std::string_view within = "") {
    for (const StageObject& control : view.controls) {
        if (control.path.find(within) == std::string::npos) continue;
        // An empty caption matches nothing, so callers can pass on an empty answer.
        if (!caption.empty() && captionOf(*control.node) == caption) return &control;
    }
    return nullptr;
}

const StageObject* judgeWord(const View& view) {
    struct Judging {
        const char* word;
        const char* yes;
        const char* no;
    };
    for (const Judging names : {Judging{"mcGuess.tf_word", "btnYes", "btnNo"},
                                Judging{"mcWord.tf_word", "btnCorrect", "btnWrong"},
                                Judging{"tf_word", "btn1", "btn0"}}) {
        const std::string form = view.text(names.word);
        // A form that `wordSpelledBy` does not know gets no verdict, rather than a guessed no.
        if (view.control(names.no) == nullptr || !wordSpelledBy(form)) continue;
        return view.control(isRight(form) ? names.yes : names.no);
    }
    return nullptr;
}

const StageObject* pickOption(const View& view) {
    const bool seeksMistake = view.saying("TAP THE MISSPELLED WORD") != nullptr;
    for (int number = 1; number <= kMostChoices; ++number) {
        const StageObject* option = view.control(numbered("word", number));
        if (option == nullptr) continue;
        // When the mistake is sought, this takes the first option that is not right, and otherwise
        // the first that is.
        if (isRight(captionOf(*option->node)) != seeksMistake) return option;
    }
    return nullptr;
}

const StageObject* tickTile(const View& view) {
    constexpr int kTicked = 2;
    for (int number = 1; number <= kMostChoices; ++number) {
        const std::string tile = numbered("b", number);
        const StageObject* check = view.find(tile + ".check");
        if (check == nullptr) continue;
        const bool ticked = check->node->stateNumber() == kTicked;
        // A tile is tapped when its tick and its spelling disagree. Once all agree there is no
        // move here, which lets `goOn` reach `btnCheck`.
        if (ticked != isRight(view.text(tile + ".tf_word"))) return view.control(tile);
    }
    return nullptr;
}

const StageObject* clearLowestTile(const View& view) {
    const StageObject* lowest = nullptr;
    for (const StageObject& half : view.controls) {
        if (!half.isCalled("bc1") && !half.isCalled("bc2")) continue;
        if (!isRight(captionOf(*half.node))) continue;
        if (lowest == nullptr || half.node->boxOnStage().y > lowest->node->boxOnStage().y) {
            lowest = &half;
        }
    }
    return lowest;
}

const StageObject* goOn(const View& view) {
    for (const char* name : {"btnTap", "mcReady", "blocker", "btnCheck", "btnNext", "btnGo",
                             "btnStart", "btnReady", "btnContinue"}) {
        if (const StageObject* control = view.control(name)) return control;
    }
    const StageObject* anywhere = view.saying("TAP ANYWHERE TO START");
    return anywhere != nullptr ? anywhere : reading(view, "NEXT LEVEL");
}

}  // namespace

void Speller::watch(const View& view) {
    for (const StageObject& object : view.nodes) {
        // `recall` compares `o3.tf_word` with the remembered word. Learning from it would make the
        // two equal whenever it is spelled right.
        if (!object.isCalled("tf_word") || object.isCalled("o3.tf_word")) continue;
        if (std::string shown = captionOf(*object.node); isRight(shown)) word = std::move(shown);
    }
}

const StageObject* Speller::bestMove(const View& view) const {
    if (view.place.ends_with(" menu")) return nullptr;
    if (const StageObject* move = fillGap(view)) return move;
    if (const StageObject* move = recall(view)) return move;
    for (const auto rule : {pickOption, judgeWord, tickTile, clearLowestTile, goOn}) {
        if (const StageObject* move = rule(view)) return move;
    }
    return nullptr;
}

const StageObject* Speller::fillGap(const View& view) const {
    const StageObject* marker = view.find("high");
    const StageObject* field = view.find("tf_word");
    if (marker == nullptr || field == nullptr) return nullptr;
    const Rect cell = marker->node->boxOnStage();
    const double fromCentre = (cell.x - field->node->boxOnStage().centre().x) / cell.width;
    // This takes the word as centred on its field, one cell to a letter. With 5 letters and cells
    // 40 wide, the third cell's left edge lies 20 before the centre: -0.5 + 2.5 = 2, the index of
    // the third letter.
    const std::size_t place = std::lround(fromCentre + static_cast<double>(word.size()) / 2);
    // A marker left of the word gives a negative number, which turns into a huge `std::size_t` and
    // fails this test.
    return place < word.size() ? reading(view, word.substr(place, 1)) : nullptr;
}

const StageObject* Speller::recall(const View& view) const {
    for (const StageObject* move :
         {reading(view, letterAskedBy(view.text("mcTitle.tf_letter"))),
          reading(view, std::to_string(word.size()), "o1."),
          reading(view, letterAskedBy(view.text("o2.tfQ")), "o2."),
          view.control(view.text("o3.tf_word") == word ? "o3.b1" : "o3.b2")}) {
        if (move != nullptr) return move;
    }
    return nullptr;
}

std::string Speller::letterAskedBy(const std::string& question) const {
    constexpr std::array kOrdinals{"FIRST", "SECOND",  "THIRD",  "FOURTH", "FIFTH",
                                   "SIXTH", "SEVENTH", "EIGHTH", "NINTH",  "TENTH"};
    // With "island" remembered, a question that holds THIRD gives "l". A place beyond the word's
    // end gives an empty string, which `reading` never matches.
    for (std::size_t place = 0; place < kOrdinals.size() && place < word.size(); ++place) {
        if (question.find(kOrdinals[place]) != std::string::npos) return word.substr(place, 1);
    }
    return "";
}

}  // namespace brivomar
