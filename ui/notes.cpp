/*
 * Builds the small informative parts of a screen from labels, patches and icons. Most of the work
 * is layout, done once in the constructors from the given box. Later changes go through the labels
 * that a part exposes or through its node state, which picks the group of children to show. The
 * bubble is the one part here that paints itself, because its pointer depends on where the tip
 * lies.
 */
#include "ui/notes.h"

#include <algorithm>
#include <array>

namespace brivomar {
namespace {

constexpr Color kHintColor = Color::hex(0xFDE9B8);

constexpr Icon kOffline{
    .stroke =
        "M 7 18.5 C 1 18.5 1 10.6 6.4 10.2 C 7.2 3.8 16.4 3.6 17.6 9.8 C 23.4 10 23.2 18.5 "
        "17.2 18.5 Z M 4 21.5 L 20.5 3",
    .weight = 1.7};

/// A value whose text, as it reads, begins with a prefix that it does not draw.
class PrefixedValue : public Label {
public:
    PrefixedValue(Node& parent, std::string name, Rect box, std::string text, std::string prefix)
        : Label(parent, std::move(name), box, style::kValue, std::move(text)),
          prefix(std::move(prefix)) {}

    // The label draws only `text()`, while a reader of the field gets the whole: "724" with the
    // prefix "SCORE: " reads "SCORE: 724".
    std::optional<std::string> shownText() const override { return prefix + text(); }

private:
    std::string prefix;
};

constexpr double kCaptionHeight = 24;

/// The value of a `Stat`, under its caption.
Label& addValue(Node& stat, std::string name, std::string text, std::string readPrefix) {
    // Takes what the caption leaves: a stat 70 high gives the value 46 units, from y = 24.
    const Rect box{0, kCaptionHeight, stat.area().width, stat.area().height - kCaptionHeight};
    if (readPrefix.empty()) {
        return stat.add<Label>(std::move(name), box, style::kValue, std::move(text));
    }
    return stat.add<PrefixedValue>(std::move(name), box, std::move(text), std::move(readPrefix));
}

}  // namespace

// `addValue` may use `*this` here because the `Node` base, whose area it measures, is built before
// the members.
Stat::Stat(Node& parent, std::string name, Rect box, std::string captionText, std::string text,
           std::string readPrefix)
    : Node(parent, "", box),
      caption(add<Label>("", Rect{0, 0, box.width, kCaptionHeight}, style::kCaption,
                         std::move(captionText))),
      value(addValue(*this, std::move(name), std::move(text), std::move(readPrefix))) {}

void Stat::setPalette(const Palette& palette) {
    caption.setColor(palette.caption);
    value.setColor(palette.ink);
}

// The tip is kept relative to the bubble, since `paint` works in the node's own units: a box at
// (20, 100) with its tip at (60, 90) stores (40, -10).
Hint::Hint(Node& parent, std::string name, Rect box, Point tip, std::string text)
    : Node(parent, std::move(name), box),
      message(add<Label>("", area().inset(12, 4), style::kMessage.sized(17), std::move(text))),
      tip(tip - box.origin()) {}

void Hint::paint(Canvas& canvas) const {
    // A tip above the box hangs the pointer on the top edge, any other on the bottom edge. The
    // base lies 1 unit inside the bubble, so that the two shapes overlap without a seam. The tip
    // (40, -10) gives a triangle from (29, 1) to (51, 1).
    const double base = tip.y < 0 ? 1 : area().height - 1;
    const std::array<PathStep, 3> pointer{{{PathStep::Verb::Move, {tip.x - 11, base}},
                                           {PathStep::Verb::Line, tip},
                                           {PathStep::Verb::Line, {tip.x + 11, base}}}};
    canvas.fillRect(area(), 14, kHintColor);
    canvas.fillPath(pointer, kHintColor);
}

Badge::Badge(Node& parent, std::string name, Rect box, std::string text)
    : Patch(parent, std::move(name), box, kGold, box.height / 2) {
    const double side = box.height;
    // Each star is half as high as the badge. The second one's offset mirrors the first: at 200 by
    // 40 their squares span 4 to 44 and 156 to 196, both 4 units from the edge.
    const Rect star = Rect{4, 0, side, side}.inset(side / 4, side / 4);
    add<IconView>("", star, icons::kStar, kInk);
    add<IconView>("", star.moved(box.width - side - 8, 0), icons::kStar, kInk);
    add<Label>("", area().inset(side, 2), TextStyle{side / 2, kInk}, std::move(text));
    pop.start(400ms, [this](double progress) {
        setScale(between(0.5, 1.0, easeOutBack(progress)), area().centre());
    });
}

RuleList::RuleList(Node& parent, std::string name, Rect box, Color accent,
                   const std::vector<Rule>& rules, Color ink)
    : Node(parent, std::move(name), box) {
    constexpr double kIconSide = 42;
    constexpr double kTextLeft = kIconSide + 14;
    const double pitch = box.height / static_cast<double>(rules.size());
    std::vector<Label*> sentences;
    double top = 0;
    double smallest = style::kBody.size;
    for (const Rule& rule : rules) {
        add<Tile>(Rect::around({kIconSide / 2, top + pitch / 2}, kIconSide, kIconSide),
                  tint(accent), rule.icon, accent);
        auto& sentence = add<Label>("", Rect{kTextLeft, top + 5, box.width - kTextLeft, pitch - 10},
                                    style::kBody.colored(ink), rule.text);
        // Starts from the body size, so sentences can only shrink. Fitted sizes of 21, 18.5 and 21
        // put all three at 18.5.
        smallest = std::min(smallest, sentence.fittedSize());
        sentences.push_back(&sentence);
        top += pitch;
    }
    // Needs a second pass, as the smallest size is known only once every sentence has been
    // measured.
    for (Label* sentence : sentences) sentence->setStyle(sentence->style().sized(smallest));
}

// Both groups of children are built at once and the state chooses between them. Nothing in this
// class sets `Failed`; that is left to its holder.
LoadingIndicator::LoadingIndicator(Node& parent, std::string name, Point centre, Color color)
    : Node(parent, std::move(name), Rect::around(centre, 340, 150)) {
    const TextStyle look = style::kMessage.sized(19).colored(color);
    const Rect textBox{0, 86, 340, 56};

    auto& loading = add<Node>("", area());
    loading.onlyIn(State::Loading);
    for (int dot = 0; dot < 3; ++dot) {
        // The dots are centred at 140, 170 and 200, around the middle of the 340 units, and fade
        // from full opacity to 0.7 and 0.4.
        loading.add<Patch>("", Rect::around({140 + dot * 30, 62}, 18, 18),
                           color.withAlpha(1 - dot * 0.3), 9);
    }
    loading.add<Label>("", textBox, look, "LOADING");

    auto& failed = add<Node>("", area());
    failed.onlyIn(State::Failed);
    failed.add<IconView>("", Rect{0, 0, 340, 76}, kOffline, color);
    failed.add<Label>("", textBox, look, "NO CONNECTION\nTap a tab to try again.");
    setState(State::Loading);
}

}  // namespace brivomar
