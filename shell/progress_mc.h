#pragma once

#include <string_view>

#include "shell/game_shell.h"
#include "ui/panel.h"

namespace brivomar {

/// A state of the history panel. Each game numbers its own pages.
enum class HistoryState { First = 1, Second, Third, Fourth };

inline constexpr Color kLimeLine = Color::hex(0x99CC00);

/// How one game's history panel differs from the others'.
struct HistoryVariant {
    std::string_view name = "mcProgress";
    Color line = kLimeLine;
    std::string_view closeName = "btnExit";
    bool clicksOnClose = false;
    /// Where the graph is the first state, a closed panel is hidden; elsewhere that state is empty.
    HistoryState graphState = HistoryState::First;
    HistoryState wordsState = HistoryState::Second;

    std::string_view wordsField = "tf_words";
    std::string_view wordsTitle = "WORDS TO LEARN";
    /// What the field reads when there are no words.
    std::string_view noWords;
    /// 0 shows all the words at once.
    int wordsPerPage = 0;
};

/// The score-history panel: the graph of a mode's past scores, or the words of the last game. A
/// page is built when it is shown and dropped when it is closed, which happens on release.
class ProgressMc : public Node {
public:
    ProgressMc(Node& parent, GameShell& game, const HistoryVariant& variant);

    /// Shows the graph, the best result and the number of games of `mode`.
    void initProgress(int mode);
    void showWords(const Texts& words);
    void closeMe();

    /// Shows an empty page in place of any other, for a game that has more pages than these two.
    Sheet& openPage(HistoryState state, SheetLook look);

private:
    void close();

    GameShell& game;
    HistoryVariant variant;
};

}  // namespace brivomar
