#pragma once

#include "games/blankletters/blank_letters_game.h"

namespace brivomar::blankletters {

/// The words editor's panel, whose second page starts a game of the player's words.
class WordsEditorInfo : public EditorPanel {
public:
    WordsEditorInfo(Node& editor, BlankLettersGame& game);

    void showLevels();

private:
    void setMode(int level);

    BlankLettersGame& game;
};

/// The form `editor`, where the player types ten words of their own. Starts hidden.
class WordsEditorMc : public ListEditor {
public:
    WordsEditorMc(Node& parent, BlankLettersGame& game);

private:
    void save(const Texts& entries) override { game.saveWords(entries); }
    void playMe();
    void closeMe();

    BlankLettersGame& game;
    WordsEditorInfo& info = add<WordsEditorInfo>(game);
};

}  // namespace brivomar::blankletters
