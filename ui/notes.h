#pragma once

#include <vector>

#include "ui/palette.h"
#include "ui/shapes.h"

namespace brivomar {

/// A number under its caption. The name goes to the number.
class Stat : public Node {
public:
    /// A value that `readPrefix` begins, such as "SCORE: 724", shows only what follows the prefix,
    /// since the caption already says it; the field still reads whole.
    Stat(Node& parent, std::string name, Rect box, std::string captionText, std::string text = "",
         std::string readPrefix = "");

    void setText(std::string text) { value.setText(std::move(text)); }
    void setNumber(std::int64_t number) { value.setNumber(number); }
    void setPalette(const Palette& palette);

    Label& caption;
    Label& value;
};

/// A speech bubble that points at a control above or below it.
class Hint : public Node {
public:
    /// `tip` is where it points, in the parent's units.
    Hint(Node& parent, std::string name, Rect box, Point tip, std::string text);

    Label& message;

protected:
    void paint(Canvas& canvas) const override;

private:
    Point tip;
};

/// A gold ribbon between two stars, which pops up when it is made.
class Badge : public Patch {
public:
    Badge(Node& parent, std::string name, Rect box, std::string text);

private:
    Tween pop = tween();
};

/// One line of a how-to.
struct Rule {
    Icon icon;
    std::string text;
};

/// Short sentences, each behind its icon, which share the box evenly.
class RuleList : public Node {
public:
    RuleList(Node& parent, std::string name, Rect box, Color accent, const std::vector<Rule>& rules,
             Color ink = kInk);
};

/// Stands in for a list that is on its way from the server, or that did not come.
class LoadingIndicator : public Node {
public:
    enum class State { Loading = 1, Failed };

    LoadingIndicator(Node& parent, std::string name, Point centre, Color color = kMuted);
};

}  // namespace brivomar
