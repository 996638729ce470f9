#pragma once

#include "leaderboard/board_host.h"
#include "shell/game_module.h"
#include "shell/sounds.h"
#include "ui/palette.h"

namespace brivomar {

/// What a mute button goes by when its screen is set up.
enum class MuteRule {
    /// The game's own sound flag; the global volume is left alone.
    Flag,
    /// The game's own sound flag, which the global volume is set to match.
    FlagSetsVolume,
    /// The global volume. Silence also clears the game's flag.
    Volume,
    /// The global volume, which the game's flag is set to match.
    VolumeSetsFlag,
};

/// Which of the shell's actions play the click sound.
struct ShellClicks {
    bool showRes = false;
    bool closeLeaderboard = false;
    bool submitTotal = false;
    bool openPrivacy = false;
};

/// How one game's shell differs from the others'.
struct ShellVariant {
    StoreLayout store;
    /// The store key of the sum of all the game's scores.
    std::string totalKey = "score";
    /// Whether the best score is kept under "g" and the mode, or under "g" alone.
    bool bestPerMode = true;
    BoardVariant board;
    MuteRule mute = MuteRule::Flag;
    double mutedAlpha = 0.3;
    bool advertCountdown = true;
    ShellClicks clicks;
};

/// The first-run value of a score history: the point that its graph starts from.
inline Numbers seedHistory() {
    return {0};
}

/// What every game's document carries: its store, its records, its board, sound and mute.
class GameShell : public BoardHost {
public:
    GameShell(const GameContext& context, ShellVariant shell);

    /// Leaves the game for the launcher's menu.
    void goHlavni() { hlavni.ukonci(); }
    Random& random() const { return stage().random; }

    void playSound(const Sound& sound, double volume = 1, int loops = 0, Millis start = 0ms) const;
    void click() const { playSound(sounds::clickSound); }
    /// Applies the game's `MuteRule`, and answers whether a new mute button shows sound as on.
    bool setMute();
    /// Switches the game's sound flag and the global volume, and answers whether sound is now on.
    bool mute();

    /// The sum of all the game's scores.
    Number overall() const { return sopic.number(variant.totalKey); }
    Number bestOf(int mode) const { return sopic.number(bestKey(mode)); }
    /// The seed, and then the score of every game of the mode, oldest first.
    Numbers progressOf(int mode) const;
    /// Books a finished game of `gameMode` in the game's records and in the launcher's overall
    /// score. Answers whether it is a new best.
    bool saveGame(Number points);

    /// Opens the board on the tables of `mode`, which becomes `gameMode`.
    void showRes(int mode);
    /// Opens the board to post the game's overall total.
    void submitTotal();
    std::string boardTitle() const override { return titleOf(gameMode); }
    /// The game's title, with the name of the mode where it has one.
    std::string titleOf(int mode) const;

    /// Calls the advert hook if its countdown has run out, and then restarts that at `seconds`.
    void showAdIfDue(int seconds);

    HostInterface& hlavni;
    const GameCover cover;
    const ShellVariant variant;
    /// What the next screen is built with.
    Palette palette;

protected:
    /// What the board and the history call a mode; "" in a game that has only one.
    virtual std::string modeName(int /*mode*/) const { return ""; }
    /// A game with steps of its own overrides this and calls it first.
    void boardClosed() override;

private:
    std::string bestKey(int mode) const;
    void saveScore(Number points);
    void saveProgress(Number points);
    bool saveBest(Number points);

    bool audio = true;
    /// Runs for as long as the advert hook rests.
    Timer adLimit = timer(1s, [] {});
};

}  // namespace brivomar
