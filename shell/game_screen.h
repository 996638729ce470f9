#pragma once

#include "shell/game_shell.h"
#include "shell/legends.h"
#include "ui/notes.h"

namespace brivomar {

/// Where the parts of a play screen stand, so that they are in the same place in every game.
namespace hud {
inline constexpr Rect kLeft = column(row(96, 66), 0, 3);
inline constexpr Rect kMiddle = column(row(96, 66), 1, 3);
inline constexpr Rect kRight = column(row(96, 66), 2, 3);
/// The middle and the right place together.
inline constexpr Rect kBesideLeft{kMiddle.x, kMiddle.y, kRight.right() - kMiddle.x, kMiddle.height};
inline constexpr Point kLives{240, 192};
inline constexpr Rect kMark{394, 170, 44, 44};
inline constexpr Rect kWordCard = row(232, 336);
/// The strip that two large answer buttons share.
inline constexpr Rect kAnswers = row(600, 140);
}  // namespace hud

/// The columns of a line in a menu's table of modes.
namespace modeTable {
constexpr Rect modePart(Rect line) {
    return {line.x, line.y, 292, line.height};
}
constexpr Rect boardPart(Rect line) {
    return {line.x + 298, line.y, 68, line.height};
}
constexpr Rect historyPart(Rect line) {
    return boardPart(line).moved(74, 0);
}
}  // namespace modeTable

/// "OVERALL: " and the game's total, beside `btnSubmit`, which posts it.
class TotalRow : public Node {
public:
    /// What becomes of the button while there is no new total to post.
    enum class WhenIdle { Hide, Dim };

    static constexpr double kHeight = 54;

    TotalRow(Node& parent, GameShell& game, std::string textName, double top, WhenIdle whenIdle);

    void checkTotal();
    /// Whether the total beats the one last posted.
    bool armed() const { return btnSubmit.pressable(); }

private:
    GameShell& game;
    WhenIdle whenIdle;
    Label& text;
    Button& btnSubmit;
};

/// A screen of a game: its palette's ground, under a header in the game's colour.
class GameScreen : public Screen {
public:
    GameScreen(GameShell& shell, std::string label);

    /// Brings the screen's total up to date, if it shows one.
    virtual void checkTotal();

protected:
    /// The button in the top left corner, for the screen to wire.
    Button& addExit(std::string name) { return addExit(*this, std::move(name)); }
    /// The same inside `holder`, which fills the stage.
    Button& addExit(Node& holder, std::string name);
    /// The button in the top right corner, which works by itself.
    Button& addMute(std::string name);
    /// A button in the screen's colours, for the screen to wire; the primary one is what it is
    /// about.
    Button& addButton(std::string name, Rect box, const Legend& legend);
    Button& addPrimary(std::string name, Rect box, const Legend& legend);
    TotalRow& addTotalRow(double top, std::string textName = "tf_overall",
                          TotalRow::WhenIdle whenIdle = TotalRow::WhenIdle::Hide);
    /// Says that this is practice, in the place of the figures that practice does not have.
    Stat& addPracticeNote(Rect box = row(hud::kLeft.y, hud::kLeft.height));
    /// The score and the lives as a still picture, so that they stay in view through a pause.
    void addStanding(Number score, int lives, int hearts);

    GameShell& shell;
    Patch& ground;
    /// The game's title, unless the screen changes it.
    Label& heading;

private:
    TotalRow* totalRow = nullptr;
};

/// What every "menu" starts with: `btnQuit`, which leads back to the launcher.
class GameMenu : public GameScreen {
public:
    /// Where a menu's total stands.
    static constexpr double kTotalTop = 94;

    explicit GameMenu(GameShell& shell);

protected:
    /// A card in the game's colour, with its emblem over a line about it.
    void addBanner(Rect box, std::string tagline);
    /// The headings of a table of modes. Those over its boards and histories go into `records`.
    void addTableHeadings(Node& records, double top, std::string choice);
};

/// What every "howto" starts with: a card of rules over the button that starts the game.
class GameHowTo : public GameScreen {
public:
    /// Whether further buttons follow the start button, in `kFurtherRow`.
    enum class Foot { Empty, Buttons };

    static constexpr Rect kFurtherRow = row(670, 60);
    static constexpr Rect startBox(Foot foot) { return row(foot == Foot::Empty ? 682 : 568, 88); }

    explicit GameHowTo(GameShell& shell, Foot foot = Foot::Empty)
        : GameScreen(shell, "howto"), start(startBox(foot)), rulesCard(row(100, start.y - 118)) {}

protected:
    /// The rules leave the lowest `spare` units of the card free.
    Card& addRules(std::string name, std::string title, const std::vector<Rule>& rules,
                   double spare = 0);
    /// For the screen to wire.
    Button& addStart(std::string name) {
        return addPrimary(std::move(name), start, legends::kStart);
    }

    const Rect start;
    const Rect rulesCard;
};

/// What every "over" starts with: the card with `tf_score`.
class GameOver : public GameScreen {
public:
    /// What a screen needs room for, besides its total and three rows of buttons.
    struct Extras {
        /// A line or two under the total.
        bool note = false;
        /// The link to another app, at the foot.
        bool advert = false;
    };

    /// Where the parts stand. The card takes the room that the others leave.
    struct Places {
        explicit Places(Extras extras);

        Rect secondRow;
        Rect firstRow;
        Rect again;
        Rect note;
        Rect total;
        Rect card;
        Rect caption;
        Rect score;
        /// Where the best score stands, or the badge that covers it.
        Rect badge;
    };

    GameOver(GameShell& shell, Extras extras);

    /// For a new best. `box` is `places.badge`, in the units of `parent`.
    static Badge& addRecordBadge(Node& parent, std::string name, Rect box);

protected:
    /// Shows and books the score of a scored game and opens the board with it. Answers whether it
    /// is a new best. After practice it is not called, and the score reads "-".
    bool book(Number score);

    const Places places;

private:
    Node& addPracticeArt();

    Card& card = add<Card>("", places.card);
    Node& practiceArt = addPracticeArt();
    Label& scoreCaption =
        add<Label>("", places.caption, style::kCaption.sized(19), "PRACTICE IS NOT SCORED");
    Label& tf_score = add<Label>("tf_score", places.score,
                                 TextStyle{places.score.height * 0.875, shell.accent}, "-");
    Label& standing = add<Label>("", places.badge.inset(14, 6), style::kTitle.sized(21));
};

}  // namespace brivomar
