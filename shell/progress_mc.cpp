/*
 * Builds the pages of a history panel on demand: `initProgress` makes a graph with two figures,
 * and `showWords` a list of words, whole or in pages. Both go through `openPage`, which empties
 * the panel, sets its state and returns a new sheet to fill, so pages never pile up. Closing drops
 * the page and goes back to the first state; the variant decides whether the panel is still
 * visible then.
 */
#include "shell/progress_mc.h"

#include <algorithm>

#include "shell/score_graph.h"
#include "ui/notes.h"
#include "ui/word_list.h"

namespace brivomar {
namespace {

constexpr Rect kGraphSheet{16, 130, 448, 520};
constexpr Rect kWordsSheet{16, 90, 448, 630};
constexpr Rect kFewWordsSheet{16, 190, 448, 380};
constexpr std::size_t kFewWords = 5;
constexpr double kPagerHeight = 58;

/// A list of words shown a page at a time, over `btnPrev` and `btnNext`.
class WordPages : public Node {
public:
    // `perPage` must be above 0, since `setPage` divides by it. `showWords` keeps to this by
    // building the pages only for a paged variant, and only when there are words.
    WordPages(Node& parent, Rect box, const HistoryVariant& variant, Texts words)
        : Node(parent, "", box),
          words(std::move(words)),
          perPage(variant.wordsPerPage),
          list(add<WordList>(std::string(variant.wordsField),
                             Rect{0, 0, box.width, box.height - kPagerHeight - kGap}, kWhite)),
          position(add<Label>("", column(pager(), 1, 3), style::kCaption.colored(kMist))),
          btnPrev(add<Button>("btnPrev", column(pager(), 0, 3), style::kQuiet, "", icons::kBack)),
          btnNext(
              add<Button>("btnNext", column(pager(), 2, 3), style::kQuiet, "", icons::kForward)) {
        btnPrev.onPress([this] { setPage(current - perPage); });
        btnNext.onPress([this] { setPage(current + perPage); });
        setPage(0);
    }

private:
    Rect pager() const { return {0, area().height - kPagerHeight, area().width, kPagerHeight}; }

    // Shows the words from index `first`, a multiple of `perPage`. With 23 words, 10 to a page, a
    // `first` of 20 shows the last three, hides `btnNext` because 30 is not below 23, and reads
    // "PAGE 3/3", from 20 / 10 + 1 and (23 + 9) / 10. Hiding the buttons at the two ends is what
    // keeps `first` inside the list, as nothing here clamps it.
    void setPage(int first) {
        const int count = static_cast<int>(words.size());
        current = first;
        list.setWords({words.begin() + first, words.begin() + std::min(first + perPage, count)});
        btnPrev.setVisible(first > 0);
        btnNext.setVisible(first + perPage < count);
        position.setVisible(count > perPage);
        position.setText("PAGE " + std::to_string(first / perPage + 1) + "/" +
                         std::to_string((count + perPage - 1) / perPage));
    }

    Texts words;
    int perPage;
    int current = 0;
    WordList& list;
    Label& position;
    Button& btnPrev;
    Button& btnNext;
};

void addFigure(Sheet& sheet, std::string name, int place, std::string caption, std::string text,
               Color color) {
    const Rect strip{sheet.content().x, 530, sheet.content().width, 86};
    auto& stat = sheet.add<Stat>(std::move(name), column(strip, place, 2), std::move(caption),
                                 std::move(text));
    stat.caption.setColor(kMist);
    stat.value.setStyle({42, color});
}

}  // namespace

ProgressMc::ProgressMc(Node& parent, GameShell& game, const HistoryVariant& variant)
    : Node(parent, std::string(variant.name)), game(game), variant(variant) {
    close();
}

Sheet& ProgressMc::openPage(HistoryState state, SheetLook look) {
    removeChildren();
    setState(state);
    show();
    bringToFront();
    // Overrides a close name given by the caller, so that the variant's name holds on every page.
    look.closeName = variant.closeName;
    auto& sheet = add<Sheet>("", look);
    sheet.btnClose.onRelease([this] { closeMe(); });
    return sheet;
}

void ProgressMc::initProgress(int mode) {
    Sheet& sheet =
        openPage(variant.graphState, {.box = kGraphSheet, .title = "YOUR PROGRESS", .dark = true});
    const Numbers history = game.progressOf(mode);
    sheet.add<Label>("", Rect{sheet.content().x, 194, 330, 24},
                     style::kCaption.colored(kMist).aligned(Align::Left), game.titleOf(mode));
    const Point origin{(kStage.width - ScoreGraph::kWidth) / 2, 254};
    sheet.add<ScoreGraph>(origin, history, variant.line);

    const Rect axis{origin.x, origin.y + ScoreGraph::kHeight + 10, ScoreGraph::kWidth, 22};
    const TextStyle axisStyle = style::kCaption.sized(14).colored(kMist);
    sheet.add<Label>("", axis, axisStyle.aligned(Align::Right),
                     history.size() > 1 ? "LATEST GAME" : "PLAY A GAME TO START YOUR LINE");
    addFigure(sheet, "tf_best", 0, "BEST", std::to_string(game.bestOf(mode)), kGold);
    // The count leaves out one entry of the history: a single value reads "0x", in step with the
    // caption above that invites a first game. The history must hold at least one value, both for
    // this subtraction and for the graph.
    addFigure(sheet, "tf_played", 1, "PLAYED", std::to_string(history.size() - 1) + "x", kWhite);
}

void ProgressMc::showWords(const Texts& words) {
    // A paged variant takes the tall sheet even for an empty list. Otherwise 5 words still get the
    // small sheet, and 6 get the tall one.
    const bool paged = variant.wordsPerPage > 0;
    Sheet& sheet =
        openPage(variant.wordsState,
                 {.box = paged || words.size() > kFewWords ? kWordsSheet : kFewWordsSheet,
                  .title = std::string(variant.wordsTitle),
                  .dark = true});
    const std::string field(variant.wordsField);
    if (words.empty()) {
        sheet.add<IconView>("", Rect::around({240, 340}, 96, 96), icons::kStar, kGold);
        const TextStyle look = style::kTitle.colored(kWhite);
        sheet.add<Label>(field, row(410, 50), look, std::string(variant.noWords));
        // The named field is blank in this case, so a second label without a name carries the
        // default text in the same row.
        if (variant.noWords.empty()) sheet.add<Label>("", row(410, 50), look, "NOTHING TO REVIEW");
    } else if (paged) {
        sheet.add<WordPages>(sheet.content(), variant, words);
    } else {
        sheet.add<WordList>(field, sheet.content(), kWhite).setWords(words);
    }
}

void ProgressMc::closeMe() {
    if (variant.clicksOnClose) game.click();
    close();
}

// Also run by the constructor, so a new panel starts out in the same condition as a closed one.
// The click belongs to `closeMe` alone.
void ProgressMc::close() {
    removeChildren();
    setState(HistoryState::First);
    setVisible(variant.graphState != HistoryState::First);
}

}  // namespace brivomar
