#pragma once

#include "shell/entry_field.h"
#include "shell/game_shell.h"
#include "ui/panel.h"

namespace brivomar {

/// What a typed list may hold: up to `entries` texts of letters only.
struct ListLimits {
    int entries = 0;
    std::size_t shortest = 1;
    std::size_t longest = 0;

    /// A stored list, less whatever lies outside the limits.
    Texts admit(Texts stored) const;
};

/// How one editor differs from the other.
struct EditorVariant {
    std::string_view name;
    std::string_view title;
    std::string_view placeholder;
    ListLimits limits;
    int columns = 1;
    /// Whether the fields and the keys play the click sound.
    bool clicks = false;
    /// What `tf_count` reads for a number of entries.
    std::string (*countText)(std::size_t count) = nullptr;
    /// What follows a count that does not say what it counts.
    std::string_view countCaption;
};

/// A form over the whole screen, on which a list is typed into the fields `f1`, `f2`, ... on its
/// own keys or a hardware keyboard. Every change is saved at once.
class ListEditor : public Sheet {
public:
    /// Also brings it to the front.
    void open();

protected:
    /// `entries` lies within the variant's limits. `btnClose` and `btnPlay` are left to be wired.
    ListEditor(Node& parent, GameShell& game, const EditorVariant& variant, const Texts& entries);

    /// Takes the complete entries, in field order.
    virtual void save(const Texts& entries) = 0;
    /// Marks the fields whose texts are alike, and answers whether there are any.
    bool markRepeats();

    Button& btnPlay;

private:
    void chooseField(EntryField& field);
    void select(EntryField& field);
    void writeChar(char letter);
    void erase();
    void eraseAll();
    /// Counts and saves what the fields hold now.
    void changed();
    void click() const;

    GameShell& shell;
    EditorVariant variant;
    Label& tf_count;
    std::vector<EntryField*> fields;
    EntryField* current = nullptr;
};

/// The panel `info` of an editor: hidden, or one page on a sheet that covers the form.
class EditorPanel : public Node {
public:
    /// Each editor numbers its own pages after the message.
    enum class Page { Message = 1, Second, Fourth = 4 };

    /// `onClose` is told whenever `btnClose` has closed the panel.
    explicit EditorPanel(Node& editor, Action onClose = {});

    void showMessage(std::string message);
    void closeInfo();

protected:
    /// Shows an empty page in place of any other. Its close button closes the panel.
    Sheet& openPage(Page page, const SheetLook& look);

private:
    Action onClose;
};

}  // namespace brivomar
