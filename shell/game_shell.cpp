/*
 * Books finished games, opens the board on a mode or on the overall total, and looks after sound
 * and the advert countdown. The records sit in the store under keys built from the mode, and
 * `gameMode` ties the steps together: it picks the records that a score goes into, the title of
 * the board, and whether closing the board may call the advert hook. It therefore has to be set
 * before any of these run.
 */
#include "shell/game_shell.h"

#include "runtime/text.h"
#include "shell/game_screen.h"

namespace brivomar {
namespace {

constexpr int kSecondsToFirstAd = 30;
constexpr int kSecondsBetweenAds = 70;

}  // namespace

// Bases are built before members, so `BoardHost` reads `shell.board` and `shell.store` before
// `shell` is moved into `variant`. From then on only `variant` may be used.
GameShell::GameShell(const GameContext& context, ShellVariant shell)
    : BoardHost(context.parent, context.settings, shell.board, shell.store, context.cover.accent),
      hlavni(context.hlavni),
      cover(context.cover),
      variant(std::move(shell)) {
    if (variant.advertCountdown) adLimit.start(kSecondsToFirstAd);
}

void GameShell::playSound(const Sound& sound, double volume, int loops, Millis start) const {
    stage().mixer.play(sound, volume, loops, start);
}

bool GameShell::setMute() {
    Mixer& mixer = stage().mixer;
    const bool audible = mixer.globalVolume() > 0;
    switch (variant.mute) {
        case MuteRule::Flag:
            break;
        case MuteRule::FlagSetsVolume:
            // A clock can change the screen while the app is away, and that must stay silent.
            mixer.setGlobalVolume(audio && stage().inForeground() ? 1 : 0);
            break;
        case MuteRule::Volume:
            // Here the flag can be cleared but not set: one that is already off stays off even
            // when the volume is up, while the button follows the volume alone.
            audio = audio && audible;
            return audible;
        case MuteRule::VolumeSetsFlag:
            audio = audible;
            break;
    }
    return audio;
}

bool GameShell::mute() {
    audio = !audio;
    stage().mixer.setGlobalVolume(audio ? 1 : 0);
    return audio;
}

std::string GameShell::bestKey(int mode) const {
    return variant.bestPerMode ? numbered("g", mode) : "g";
}

Numbers GameShell::progressOf(int mode) const {
    // A mode with nothing stored starts from the seed, so a first game of 40 points is stored as
    // 0, 40.
    Numbers history = sopic.numbers(numbered("progress", mode));
    return history.empty() ? seedHistory() : history;
}

bool GameShell::saveGame(Number points) {
    saveScore(points);
    saveProgress(points);
    const bool isRecord = saveBest(points);
    sopic.flush();  // Once, so that a game is never booked in part.
    hlavni.saveScore(points);
    return isRecord;
}

void GameShell::saveScore(Number points) {
    sopic.set(variant.totalKey, overall() + points);
}

void GameShell::saveProgress(Number points) {
    Numbers history = progressOf(gameMode);
    history.push_back(points);
    sopic.set(numbered("progress", gameMode), history);
}

bool GameShell::saveBest(Number points) {
    // A tie is no new best: 300 points against a best of 300 write nothing.
    if (points <= bestOf(gameMode)) return false;
    sopic.set(bestKey(gameMode), points);
    return true;
}

void GameShell::showRes(int mode) {
    if (variant.clicks.showRes) click();
    gameMode = mode;
    showTables();
}

void GameShell::submitTotal() {
    if (variant.clicks.submitTotal) click();
    // This stays set while the board is open, so that the title reads OVERALL and `boardClosed`
    // does not call the advert hook.
    gameMode = kTotalsMode;
    submit(overall());
}

std::string GameShell::titleOf(int mode) const {
    const std::string name = mode == kTotalsMode ? "OVERALL" : modeName(mode);
    return std::string(cover.title) + (name.empty() ? "" : ": " + name);
}

void GameShell::boardClosed() {
    if (variant.clicks.closeLeaderboard) click();
    if (auto* shown = dynamic_cast<GameScreen*>(currentScreen())) shown->checkTotal();
    if (currentLabel() == "over" && gameMode != kTotalsMode) showAdIfDue(kSecondsBetweenAds);
}

void GameShell::showAdIfDue(int seconds) {
    // A countdown that is still running is left to run on, not restarted at `seconds`.
    if (!variant.advertCountdown || adLimit.running()) return;
    hlavni.showAd();
    adLimit.start(seconds);
}

}  // namespace brivomar
