/*
 * Holds what the screens of a game share and decides which screen comes next. Choosing a mode or
 * the practice mix goes through showHowTo, which notes the mode and the practice flag and opens
 * the instructions; finalStart reads both, clears the last game's results and opens the play
 * screen for the mode. At the end the score goes to the multiplayer turn or to the result screen.
 * The store's keys and their defaults are also set up here.
 */
#include "games/eightmode/eight_mode_game.h"

#include <array>

#include "games/eightmode/guess_screen.h"
#include "games/eightmode/how_to_screen.h"
#include "games/eightmode/letter_screen.h"
#include "games/eightmode/menu_screen.h"
#include "games/eightmode/over_screen.h"
#include "games/eightmode/pick_screen.h"
#include "games/eightmode/tick_screen.h"
#include "runtime/text.h"

namespace brivomar::eightmode {
namespace {

constexpr std::array kPracticeModes{Mode::TwoSpellings, Mode::FindMistake, Mode::FindRight,
                                    Mode::NameLetter, Mode::TickAndCheck};

StoreLayout storeLayout() {
    FirstRun records;
    FirstRun lives{.defaults = {{"newLives", 0}}};
    FirstRun histories;
    // The last mode's best and history have first runs of their own, so that a store that lacks
    // only them keeps the rest.
    for (int mode = 1; mode < kModes; ++mode) {
        records.defaults.emplace_back(numbered("g", mode), 0);
        records.defaults.emplace_back(numbered("progress", mode), seedHistory());
        histories.defaults.emplace_back(numbered("progress", mode), seedHistory());
    }
    records.defaults.emplace_back("nick", kGuest);
    for (const char* key : {"score", "best", "consent"}) records.defaults.emplace_back(key, 0);
    // This loop includes the last mode, because extraLives reads the "e" key of whichever mode is
    // chosen.
    for (int mode = 1; mode <= kModes; ++mode) lives.defaults.emplace_back(numbered("e", mode), 0);

    return {"halbrechtspro",
            {records,
             lives,
             histories,
             {FirstRun::Absent, {{"g8", 0}}},
             {FirstRun::Absent, {{"progress8", seedHistory()}}},
             {FirstRun::Absent, {{"btnNew", 0}}},
             {FirstRun::Absent, {{"btnNew3", 0}}},
             {FirstRun::Absent, {{"dontshowLives", 0}}}}};
}

ShellVariant shellVariant() {
    return {.store = storeLayout(),
            .board = boards::kEightMode,
            .mute = MuteRule::FlagSetsVolume,
            .clicks = {.showRes = true, .submitTotal = true}};
}

}  // namespace

EightModeGame::EightModeGame(const GameContext& context, Banks words)
    : MultiplayerGame(context, shellVariant()), banks(std::move(words)) {
    // The menu opens from the body, when the banks and the other members are ready, since it
    // receives the whole game.
    gotoScreen<MenuScreen>(*this);
}

void EightModeGame::chooseType(Mode chosen) {
    showHowTo(chosen, false);
}

// Draws one of five modes at random for each game. If that is TickAndCheck, showHowTo saves
// "btnNew" as well as the "btnNew3" saved here.
void EightModeGame::choosePracticeMix() {
    sopic.save("btnNew3", 1);
    showHowTo(random().pick(kPracticeModes), true);
}

void EightModeGame::showHowTo(Mode chosen, bool asPractice) {
    click();
    mode = chosen;
    // Written on every choice, so a practice flag from an earlier game does not linger when a mode
    // is chosen directly.
    practice = asPractice;
    if (mode == Mode::TickAndCheck) sopic.save("btnNew", 1);
    gotoScreen<HowToScreen>(*this);
}

// Also serves as the start of a multiplayer turn, so each turn begins with no points and an empty
// word list.
void EightModeGame::finalStart() {
    click();
    // Boards and graphs can change gameMode, so it is set again from mode before play.
    gameMode = static_cast<int>(mode);
    score = 0;
    all_words.clear();
    // There is no default case: a new Mode needs one of its own here, or the reset would run and
    // no play screen would open.
    switch (mode) {
        case Mode::FindMistake:
        case Mode::FindRight:
        case Mode::TwoWords:
        case Mode::TwoSpellings:
            gotoScreen<PickScreen>(*this);
            break;
        case Mode::NameLetter:
            gotoScreen<LetterScreen>(*this);
            break;
        case Mode::JudgeAndFix:
        case Mode::QuickJudge:
            gotoScreen<GuessScreen>(*this);
            break;
        case Mode::TickAndCheck:
            // A fresh tally drops the counts of the last game and takes over the practice flag; it
            // must be in place before the screen is entered.
            tickTally = {.practice = practice};
            TickScreen::enter(*this);
            break;
    }
}

void EightModeGame::endGame() {
    if (multiplayer) {
        endTurn(score);
    } else {
        gotoScreen<OverScreen>(*this);
    }
}

void EightModeGame::showMenu() {
    gotoScreen<MenuScreen>(*this);
}

void EightModeGame::backMenu() {
    click();
    showMenu();
}

// Looks up the mode chosen for play, not gameMode, so a visit to another mode's board does not
// change the answer.
Number EightModeGame::extraLives() const {
    return sopic.number(numbered("e", static_cast<int>(mode)));
}

}  // namespace brivomar::eightmode
