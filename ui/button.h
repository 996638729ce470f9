#pragma once

#include "ui/icon.h"
#include "ui/theme.h"

namespace brivomar {

struct ButtonStyle {
    Color face;
    Color ink = kWhite;
    double textSize = 21;
    double radius = 16;
    /// Without an edge: for buttons that lie on a coloured area.
    bool flat = false;

    constexpr ButtonStyle sized(double size) const { return {face, ink, size, radius, flat}; }
};

namespace style {
/// The action that a screen is about.
constexpr ButtonStyle primary(Color accent) {
    return {.face = accent, .textSize = 28, .radius = 20};
}
/// Any other action on paper.
inline constexpr ButtonStyle kPlain{.face = kWhite, .ink = kInk};
/// Any other action on ink.
inline constexpr ButtonStyle kQuiet{.face = kSlate};
inline constexpr ButtonStyle kOffer{.face = kGold, .ink = kInk};
/// A spelling to choose.
inline constexpr ButtonStyle kAnswer{.face = kWhite, .ink = kInk, .textSize = 38, .radius = 20};
}  // namespace style

/// A caption and the icon that goes with it.
struct Legend {
    std::string_view text;
    Icon icon;
};

/// A raised button with a caption, an icon or both. It sinks, children and all, while it is held.
/// The icon stands above the caption on a tall button and beside it on a wide one.
class Button : public Node {
public:
    Button(Node& parent, std::string name, Rect box, ButtonStyle style, std::string text = "",
           Icon icon = {});
    Button(Node& parent, std::string name, Rect box, ButtonStyle style, const Legend& legend)
        : Button(parent, std::move(name), box, style, std::string(legend.text), legend.icon) {}

    /// A new caption or icon changes what a tap on the button does, near a finger (see
    /// `TouchGuard`).
    void setCaption(std::string text);
    void setIcon(Icon icon);
    void setStyle(ButtonStyle style);
    /// Moves and resizes the button, and lays its caption and icon out anew.
    void place(Rect box);
    /// Fades the button and makes it ignore touches.
    void dim(double alpha);
    /// Undoes `dim`.
    void revive();

    /// The part of `area()` above the edge.
    Rect face() const;
    /// The caption, unless that has been given a name and so speaks for itself.
    std::optional<std::string> shownText() const override;

    Label& caption;

protected:
    void paint(Canvas& canvas) const override;
    virtual bool sunk() const { return held(); }

private:
    void arrange();

    ButtonStyle look;
    Icon symbol;
    Rect symbolBox;
};

}  // namespace brivomar
