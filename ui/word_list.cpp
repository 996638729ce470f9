/*
 * Fits a list of words into a fixed box by trying each number of columns and keeping the one with
 * the largest text. `setWords` rebuilds all labels, while `shownText` answers from the stored
 * words and so does not depend on the layout.
 */
#include "ui/word_list.h"

#include <algorithm>

#include "runtime/stage.h"
#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr double kLargestSize = 34;
constexpr double kLeading = 1.45;
constexpr double kColumnGap = 24;
constexpr int kMostColumns = 6;

}  // namespace

void WordList::setWords(std::vector<std::string> newWords) {
    words = std::move(newWords);
    // Comes before the check for an empty list, so that an empty list clears the old words.
    removeChildren();
    const int count = static_cast<int>(words.size());
    if (count == 0) return;

    // Starts at 1, so the division in `sizeIn` never meets a zero width.
    double widest = 1;
    for (const std::string& word : words) {
        widest = std::max(widest, stage().platform.typeface.width(word));
    }
    // Rounds up: 7 words in 3 columns need 3 rows.
    const auto rowsIn = [count](int columns) { return (count + columns - 1) / columns; };
    const auto sizeIn = [&](int columns) {
        return std::min({kLargestSize, area().height / (rowsIn(columns) * kLeading),
                         column(area(), 0, columns, kColumnGap).width / widest});
    };
    int columns = 1;
    for (int more = 2; more <= kMostColumns; ++more) {
        // A tie keeps fewer columns, so a short list already at the largest size stays in one.
        if (sizeIn(more) > sizeIn(columns)) columns = more;
    }

    const double size = sizeIn(columns);
    const TextStyle look{size, color, columns == 1 ? Align::Centre : Align::Left};
    const double top = (area().height - rowsIn(columns) * size * kLeading) / 2;
    for (int index = 0; index < count; ++index) {
        // Words run down the columns: with 3 rows, index 4 lands in column 1, row 1.
        const Rect line{0, top + index % rowsIn(columns) * size * kLeading, area().width,
                        size * kLeading};
        add<Label>("", column(line, index / rowsIn(columns), columns, kColumnGap), look,
                   words[index]);
    }
}

std::optional<std::string> WordList::shownText() const {
    return joinLines(words);
}

}  // namespace brivomar
