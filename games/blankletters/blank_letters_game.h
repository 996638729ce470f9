#pragma once

#include "shell/list_editor.h"
#include "shell/progress_mc.h"

namespace brivomar::blankletters {

/// The words of a game.
inline constexpr int kMaxLevels = 10;
inline constexpr int kLives = 5;
inline constexpr Number kNoLossBonus = 100;

inline constexpr ListLimits kWordLimits{.entries = kMaxLevels, .shortest = 5, .longest = 13};

/// The states below the graph's belong to the new-best animation.
inline constexpr HistoryVariant kHistory{.name = "mcBest",
                                         .line = Color::hex(0x009999),
                                         .graphState = HistoryState{81},
                                         .wordsState = HistoryState{82},
                                         .wordsTitle = "WORDS PLAYED"};

enum class PadLayout { Alphabet = 1, QwertyTiles, Keyboard };

/// The game being played or just ended.
struct Round {
    /// "3/10".
    std::string wordText() const {
        return std::to_string(currentWord + 1) + "/" + std::to_string(kMaxLevels);
    }

    /// In capitals, shortest first.
    Texts a_words;
    /// The word in play; `kMaxLevels` once the last is over.
    int currentWord = 0;
    Number score = 0;
    int lives = kLives;
    Texts wordsPlayed;
};

class BlankLettersGame : public GameShell {
public:
    BlankLettersGame(const GameContext& context, WordBank rows);

    /// Starts a game at the level in `gameMode`.
    void start();
    /// Moves on from the word in play, to the next or to "over".
    void showNextWord();
    void endGame();

    void saveKeyboard(PadLayout layout);
    void saveWords(Texts words);

    bool earnedBadge() const override { return bonus; }

    /// Whether the next or current game is scored, and whether it plays `customWords`.
    bool challenge = true;
    bool custom = false;
    PadLayout keyboard;
    Texts customWords;
    Round round;

private:
    std::string modeName(int mode) const override;
    Texts initWords();

    const WordBank a;
    /// Whether the last game was played to its end without losing a life.
    bool bonus = false;
};

}  // namespace brivomar::blankletters
