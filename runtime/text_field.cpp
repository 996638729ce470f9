/*
 * Lays out a text within the node's area and draws it. Breaking into lines and choosing a size
 * depend on each other, so the two are repeated until the lines fit. The result is cached until
 * the text, the style or the area changes, and placing and painting work from it. Widths are
 * measured at size 1 and multiplied by the fitted size only when something is placed.
 */
#include "runtime/text_field.h"

#include <algorithm>

#include "runtime/stage.h"
#include "runtime/text.h"

namespace brivomar {
namespace {

/// Wrapped text is tried this much smaller each time, since its breaks move as it shrinks.
constexpr double kShrinkStep = 0.95;
// 30 steps of 0.95 come down to about 21% of the style's size.
constexpr int kMaxShrinkSteps = 30;

}  // namespace

TextField::TextField(Node& parent, std::string name, Rect box, TextStyle style, std::string text)
    : Node(parent, std::move(name), box), content(std::move(text)), look(style) {}

void TextField::setText(std::string text) {
    if (text == content) return;
    content = std::move(text);
    fitted.reset();
    contentChanged();
}

void TextField::setStyle(TextStyle style) {
    look = style;
    fitted.reset();
    redraw();
}

void TextField::acceptTyping(std::function<bool(char)> allowed) {
    onTyping(
        [this, allowed = std::move(allowed)](char character) {
            // Goes through `setText`, as erasing does, so that typing also drops the cached
            // layout.
            if (allowed(character)) setText(content + character);
        },
        [this] { setText(std::string(withoutLastCharacter(content))); });
}

double TextField::widthOf(std::string_view text) const {
    // One byte fills one cell; `paint` steps by the same measure, and the two must agree.
    if (look.cell > 0) return look.cell * static_cast<double>(text.size());
    return stage().platform.typeface.width(text);
}

std::vector<TextField::Line> TextField::breakLines(double room) const {
    std::vector<Line> lines;
    for (const std::string_view paragraph : split(content, '\n')) {
        if (!look.wrap) {
            lines.push_back({std::string(paragraph), widthOf(paragraph)});
            continue;
        }
        Line line;
        for (const std::string_view word : split(paragraph, ' ')) {
            const std::string next = (line.text.empty() ? "" : " ") + std::string(word);
            // A word too wide for the room still goes on an empty line, alone, and is left for
            // `fit` to shrink.
            if (!line.text.empty() && line.width + widthOf(next) > room) {
                lines.push_back(std::exchange(line, {std::string(word), widthOf(word)}));
            } else {
                line = {line.text + next, line.width + widthOf(next)};
            }
        }
        // Added even when empty, so there is always at least one line, which `fit` and
        // `baselineOf` count on.
        lines.push_back(line);
    }
    return lines;
}

TextField::Layout TextField::fit() const {
    Layout result{area(), look.size, {}};
    for (int step = 0;; ++step) {
        result.lines = breakLines(result.area.width / result.size);
        // In units of the size: three lines with a leading of 1.2 take 1 + 2.4 = 3.4, so an area
        // 34 high allows size 10.
        const double height = 1 + look.leading * static_cast<double>(result.lines.size() - 1);
        double largest = result.area.height / height;
        for (const Line& line : result.lines) {
            if (line.width > 0) largest = std::min(largest, result.area.width / line.width);
        }
        // Without wrapping the breaks cannot move, so `largest` is already exact. After the last
        // step it is taken as it is, and the text fits even then.
        if (largest >= result.size || !look.wrap || step == kMaxShrinkSteps) {
            result.size = std::min(result.size, largest);
            return result;
        }
        result.size *= kShrinkStep;
    }
}

const TextField::Layout& TextField::layout() const {
    // Comparing areas catches a resized box, for which nothing resets the cache here.
    if (!fitted || fitted->area != area()) fitted = fit();
    return *fitted;
}

Point TextField::baselineOf(std::size_t line) const {
    const Layout& laid = layout();
    const double spare = laid.area.width - laid.lines[line].width * laid.size;
    const double x = look.align == Align::Left ? 0 : look.align == Align::Right ? spare : spare / 2;
    // Lines are spread evenly about the middle: two lines sit at -0.5 and 0.5. Half the cap height
    // then lowers the baseline to centre the capitals.
    const double fromMiddle =
        static_cast<double>(line) - static_cast<double>(laid.lines.size() - 1) / 2;
    return {x, laid.area.height / 2 + (fromMiddle * look.leading + kCapHeight / 2) * laid.size};
}

Rect TextField::characterBox(std::size_t index) const {
    const double size = fittedSize();
    const std::string_view text = content;
    const double left = widthOf(firstCharacters(text, index)) * size;
    const double right = widthOf(firstCharacters(text, index + 1)) * size;
    const double height = size * look.leading;
    return {baselineOf(0).x + left, (area().height - height) / 2, right - left, height};
}

void TextField::paint(Canvas& canvas) const {
    const Layout& laid = layout();
    for (std::size_t line = 0; line < laid.lines.size(); ++line) {
        const std::string_view text = laid.lines[line].text;
        const Point start = baselineOf(line);
        if (look.cell <= 0) {
            if (!text.empty()) canvas.drawText(text, start, laid.size, look.color);
            continue;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view letter = text.substr(i, 1);
            // Centres the letter in its cell: with cells of 0.6, a letter 0.4 wide at index 2
            // starts at 1.5 - 0.2 = 1.3.
            const double x = (static_cast<double>(i) + 0.5) * look.cell -
                             stage().platform.typeface.width(letter) / 2;
            canvas.drawText(letter, start + Point{x * laid.size, 0}, laid.size, look.color);
        }
    }
}

}  // namespace brivomar
