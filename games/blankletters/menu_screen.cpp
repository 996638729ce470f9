/*
 * Lays out the menu and keeps it in step with the choice between scored play and practice. That
 * choice lives in `game.challenge`: the switch flips it, and `showMode` then redraws what depends
 * on it. Picking a level stores it in `game.gameMode` and opens the rules page, which reads both.
 * The two tools open panels over the menu, each with a hint that the store remembers as used.
 */
#include "games/blankletters/menu_screen.h"

#include "games/blankletters/how_to_screen.h"
#include "games/blankletters/levels.h"
#include "promo/link_button.h"
#include "runtime/text.h"
#include "shell/privacy_page.h"
#include "ui/mode_button.h"

namespace brivomar::blankletters {
namespace {

using namespace modeTable;

constexpr Rect kTopRow = row(154, 54);
constexpr double kHeadingsTop = 216;
constexpr Rect kFirstLevel = row(238, 64);
// Buttons are 64 high, which leaves gaps of 6. The fifth starts at 238 + 4 * 70 = 518 and ends at
// 582, above the tools at 596.
constexpr double kLevelPitch = 70;
/// The columns right of the level buttons.
constexpr Rect kRecords{boardPart(kFirstLevel).x, kFirstLevel.y,
                        kFirstLevel.right() - boardPart(kFirstLevel).x,
                        kFirstLevel.height + (kLevelCount - 1) * kLevelPitch};
constexpr Rect kTools = row(596, 62);
constexpr Rect kHints = row(668, 44);
constexpr Rect kFooter = row(724, 56);

constexpr Icon kPencil{
    .stroke = "M 3.5 20.5 L 4.8 15 L 16.5 3.3 L 20.7 7.5 L 9 19.2 Z M 14 6 L 18 10", .weight = 2.3};
constexpr Icon kPad{.stroke = "M 2 5 L 22 5 L 22 19 L 2 19 Z M 8 15 L 16 15",
                    .fill = "O 7 10 1.4 O 12 10 1.4 O 17 10 1.4",
                    .weight = 2.2};

/// Adds the first-use hint under one of the two tools. The store has its name as a key once the
/// tool was used; its words then stay as a plain caption.
Hint& addHint(Node& parent, const GameStore& store, const std::string& name, int place,
              std::string text) {
    const Rect box = column(kHints, place, 2);
    // The caption has the same box and words as the hint, which is why the words remain once the
    // hint is hidden. `text` is copied here and moved only on its last use.
    parent.add<Label>("", box.inset(12, 4), style::kCaption, text);
    auto& hint =
        parent.add<Hint>(name, box, Point{box.centre().x, kTools.bottom()}, std::move(text));
    hint.setVisible(!store.has(name));
    return hint;
}

// The key is the hint's own name, the one that `addHint` looks for when the menu is next built.
void dismiss(Hint& hint, GameStore& store) {
    hint.hide();
    store.save(hint.name(), 1);
}

}  // namespace

MenuScreen::MenuScreen(BlankLettersGame& game) : GameMenu(game), game(game) {
    // Each new menu starts out scored and without the player's own words, whatever the last game
    // was.
    game.custom = false;
    game.challenge = true;
    addMute("btnMute");
    addTotalRow(kTotalTop);
    addButton("btnRes100", column(kTopRow, 1, 2), legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });

    addTableHeadings(records, kHeadingsTop, "CHOOSE A LEVEL");
    for (int level = 1; level <= kLevelCount; ++level) addLevel(level);
    // Fills the same area as the score and history buttons, and is shown in their place during
    // practice.
    auto& note = practiceNote.add<Patch>("", kRecords, tint(game.accent), 16);
    note.add<Label>("", note.area().inset(12, 12), style::kMessage.sized(20),
                    "No clock.\n\nNo lives.\n\nNo score.\n\nTake your time.");
    // Must follow the loop above, because it writes to one label in `bests` for each level.
    showMode();

    addCustomWords();
    addSettings();
    add<LinkButton>("btnSocial", column(kFooter, 1, 2), style::kPlain, game.settings.socialPage);
    addPrivacy(*this, game, column(kFooter, 0, 2), style::kPlain, true);
}

// Both looks of the switch are built at once and tied to a state each, so changing mode later is
// only a change of state.
Button& MenuScreen::addSwitch() {
    auto& button = add<Button>("btnSwitch", column(kTopRow, 0, 2), style::kPlain);
    button.onPress([this] { switchMode(); });
    const Rect face = button.face();
    button.add<Label>("", Rect{14, 0, 100, face.height}, style::kBody.sized(20), "PRACTICE");

    const Rect track{face.width - 92, 9, 82, face.height - 18};
    for (const bool on : {false, true}) {
        auto& look = button.add<Patch>("", track, on ? game.accent : kMuted, track.height);
        look.onlyIn(on ? Switch::Practice : Switch::Scored);
        // The knob is a square as high as the track, at the right end for on and the left for off,
        // and the word takes the space that is left. In a track 36 high, the knob for on starts at
        // 82 - 36 = 46.
        const Rect knob{on ? track.width - track.height : 0, 0, track.height, track.height};
        look.add<Patch>("", knob.inset(4, 4), kWhite, track.height);
        look.add<Label>("",
                        Rect{on ? 6 : knob.width - 4, 0, track.width - knob.width, track.height},
                        TextStyle{16, kWhite}, on ? "ON" : "OFF");
    }
    return button;
}

void MenuScreen::addLevel(int level) {
    const Rect line = kFirstLevel.moved(0, (level - 1) * kLevelPitch);
    auto& button = add<ModeButton>(numbered("btn", level), modePart(line), game.accent,
                                   std::to_string(level), levelOf(level).title, "");
    button.onPress([this, level] { setMode(level); });
    // The button gets an empty detail text, and this label takes over its box and style, so that
    // `showMode` can change the words.
    auto& best = button.add<Node>("best", button.detail.box());
    // Filled in level order, so that level 1 is at index 0.
    bests.push_back(&best.add<Label>("tf_best", best.area(), button.detail.style()));

    // These buttons belong to `records` and not to the level button, so hiding that one node
    // removes them all in practice.
    records
        .add<Button>(numbered("btnRes", level), boardPart(line), style::kPlain, "",
                     legends::kScores.icon)
        .onPress([this, level] { game.showRes(level); });
    records
        .add<Button>(numbered("p", level), historyPart(line), style::kPlain, "",
                     legends::kProgress.icon)
        .onPress([this, level] { showProg(level); });
}

void MenuScreen::addCustomWords() {
    auto& clip = add<Node>("CustomWordsMc");
    // Made before the button, whose handler keeps a reference to it. Both have the same parent.
    Hint& helpCustom = addHint(clip, game.sopic, "helpCustom", 0, "Play your own words");
    clip.add<Button>("btnCustom", column(kTools, 0, 2), style::kPlain, "MY WORDS", kPencil)
        .onPress([this, &helpCustom] {
            game.click();
            editor.open();
            dismiss(helpCustom, game.sopic);
        });
}

void MenuScreen::addSettings() {
    Hint& helpSettings = addHint(*this, game.sopic, "helpSettings", 1, "Pick a letter order");
    auto& btnSettings =
        add<Button>("btnSettings", column(kTools, 1, 2), style::kPlain, "LETTER PAD", kPad);
    const auto showSettings = [this, &helpSettings, &btnSettings] {
        // Runs on every press, also those that close the panel; later ones just save the same
        // value again.
        dismiss(helpSettings, game.sopic);
        game.click();
        mcKeyb.isOpen() ? mcKeyb.close() : mcKeyb.open();
        // The button stays above the open panel, which it also closes.
        btnSettings.bringToFront();
    };
    btnSettings.onPress(showSettings);
}

void MenuScreen::setMode(int level) {
    // Set before the change of screen, because the rules page reads the level as it is built.
    game.gameMode = level;
    game.click();
    gotoScreen<HowToScreen>(game);
}

// Also changes the current level, but stays on the menu and opens the history over it.
void MenuScreen::showProg(int level) {
    game.gameMode = level;
    mcBest.initProgress(level);
}

void MenuScreen::switchMode() {
    game.click();
    game.challenge = !game.challenge;
    showMode();
}

// Works from `game.challenge` alone, so it can be called at any time once the rows exist. Best
// scores are fetched again on each switch back to scored play.
void MenuScreen::showMode() {
    btnSwitch.setState(game.challenge ? Switch::Scored : Switch::Practice);
    records.setVisible(game.challenge);
    practiceNote.setVisible(!game.challenge);
    for (int level = 1; level <= kLevelCount; ++level) {
        bests[level - 1]->setText(
            game.challenge ? "YOUR BEST: " + std::to_string(game.bestOf(level)) : "PRACTICE MODE");
    }
}

}  // namespace brivomar::blankletters
