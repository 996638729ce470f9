/*
 * Leads from the menu to the rules, into a game and on to its end, and holds the `Course` that the
 * rounds share. `gameMode` is the mode in use, but a board of totals changes it, so `og` remembers
 * where to return. The word list stays whole, and each game draws from a copy.
 */
#include "games/lettermemory/letter_memory_game.h"

#include "games/lettermemory/how_to_screen.h"
#include "games/lettermemory/menu_screen.h"
#include "games/lettermemory/over_screen.h"
#include "games/lettermemory/pause_screen.h"

namespace brivomar::lettermemory {
namespace {

ShellVariant shellVariant() {
    return {
        .store = {"fennimax",
                  {{FirstRun::Absent, {{"g1", 0}, {"total", 0}, {"nick", kGuest}, {"best", 0}}},
                   {FirstRun::Absent, {{"progress1", seedHistory()}}},
                   {FirstRun::Absent, {{"progress2", seedHistory()}}},
                   {FirstRun::Absent, {{"g2", 0}}}}},
        .totalKey = "total",
        .board = boards::kLetterMemory,
        .mute = MuteRule::FlagSetsVolume,
        .clicks = {.showRes = true,
                   .closeLeaderboard = true,
                   .submitTotal = true,
                   .openPrivacy = true},
    };
}

}  // namespace

LetterMemoryGame::LetterMemoryGame(const GameContext& context, WordBank rows)
    : GameShell(context, shellVariant()), a(std::move(rows)) {
    gotoScreen<MenuScreen>(*this);
}

std::string LetterMemoryGame::modeName(int mode) const {
    // Any number other than the two timed modes is named as practice.
    if (mode == kRoundsMode) return "EIGHT WORDS";
    return mode == kBudgetMode ? "TWO MINUTES" : "PRACTICE";
}

void LetterMemoryGame::goHow(int mode) {
    og = gameMode = mode;
    click();
    gotoScreen<HowToScreen>(*this);
}

void LetterMemoryGame::goBack() {
    click();
    gotoScreen<MenuScreen>(*this);
}

void LetterMemoryGame::showProgress(ProgressMc& mcProgress) {
    click();
    // Remembered even for practice, although the chart then shows the mode of eight words.
    og = gameMode;
    // Practice keeps no history.
    mcProgress.initProgress(practice() ? kRoundsMode : og);
}

void LetterMemoryGame::finalStart() {
    click();
    // A new object brings back 5 lives, round 1, no points and the full budget. It also empties
    // the word list, to which `initWords` only appends.
    course = Course();
    course.initWords(a, gameMode, random());
    gotoScreen<PauseScreen>(*this);
}

void LetterMemoryGame::showEnd() {
    gotoScreen<OverScreen>(*this);
}

void LetterMemoryGame::boardClosed() {
    GameShell::boardClosed();
    // Only the board of totals is undone here. After the board of a single mode, `gameMode` stays
    // as it is.
    if (gameMode == kTotalsMode) gameMode = og;
}

}  // namespace brivomar::lettermemory
