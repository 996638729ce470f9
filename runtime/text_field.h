#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/node.h"

namespace brivomar {

enum class Align { Left, Centre, Right };

struct TextStyle {
    /// The font size that the text has when it fits.
    double size = 20;
    Color color;
    Align align = Align::Centre;
    /// Breaks lines between words.
    bool wrap = false;
    /// The distance between baselines, in font sizes.
    double leading = 1.35;
    /// When above 0, every character stands in a cell this many font sizes wide.
    double cell = 0;

    constexpr TextStyle sized(double newSize) const {
        return {newSize, color, align, wrap, leading, cell};
    }
    constexpr TextStyle colored(Color newColor) const {
        return {size, newColor, align, wrap, leading, cell};
    }
    constexpr TextStyle aligned(Align newAlign) const {
        return {size, color, newAlign, wrap, leading, cell};
    }
};

/// The height of a capital letter, in font sizes.
inline constexpr double kCapHeight = 0.71;

/// Text in a box, centred vertically. It shrinks until it fits and is never cut.
class TextField : public Node {
public:
    TextField(Node& parent, std::string name, Rect box, TextStyle style, std::string text = "");

    const std::string& text() const { return content; }
    void setText(std::string text);
    void setNumber(std::int64_t number) { setText(std::to_string(number)); }
    const TextStyle& style() const { return look; }
    void setStyle(TextStyle style);
    void setColor(Color color) { setStyle(look.colored(color)); }

    /// The font size after shrinking.
    double fittedSize() const { return layout().size; }
    /// The box of a character of a one-line text, in the field's own units. For the index after
    /// the last character it is empty and stands at the text's end.
    Rect characterBox(std::size_t index) const;

    /// Lets a hardware keyboard append the characters that `allowed` passes, and erase.
    void acceptTyping(std::function<bool(char)> allowed);

    std::optional<std::string> shownText() const override { return content; }

protected:
    void paint(Canvas& canvas) const override;

private:
    struct Line {
        std::string text;
        /// In font sizes.
        double width = 0;
    };
    struct Layout {
        Rect area;
        double size = 0;
        std::vector<Line> lines;
    };

    const Layout& layout() const;
    Layout fit() const;
    std::vector<Line> breakLines(double room) const;
    double widthOf(std::string_view text) const;
    Point baselineOf(std::size_t line) const;

    std::string content;
    TextStyle look;
    mutable std::optional<Layout> fitted;
};

}  // namespace brivomar
