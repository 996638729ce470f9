/*
 * Lets the player type a list of words into a grid of fields, and shows messages about it in a
 * panel. Letters from the drawn keys and from `onTyping` take the same path through `writeChar`
 * into the `current` field. Each edit ends in `changed`, which counts the complete entries and
 * saves them at once, so closing the sheet needs no saving step. `select` has to run before the
 * first key arrives, because the editing methods use `current` unchecked. `EditorPanel` holds one
 * page at a time and empties itself on closing.
 */
#include "shell/list_editor.h"

#include <algorithm>

#include "runtime/text.h"
#include "shell/legends.h"
#include "ui/keyboard.h"

namespace brivomar {
namespace {

/// Reaches past the stage, so that only its top corners are round.
constexpr Rect kSheet{0, 8, kStage.width, kStage.height + 40};
constexpr Rect kFields{12, 92, 456, 340};
constexpr double kFieldGap = 8;
constexpr Rect kCount = row(432, 36);
constexpr Rect kActions = row(476, 68);
constexpr double kKeysTop = 566;

// Fills the grid column by column. With 10 entries in 2 columns there are 5 rows at a pitch of 68,
// so index 7 falls in the second column, third row, with its top at 92 + 2 * 68 = 228 and a height
// of 60. The number of entries has to be a multiple of the columns, or the last indexes land in a
// column past the edge.
Rect fieldBox(int index, const EditorVariant& variant) {
    const int rows = variant.limits.entries / variant.columns;
    const double pitch = kFields.height / rows;
    const Rect strip{kFields.x, kFields.y + (index % rows) * pitch, kFields.width,
                     pitch - kFieldGap};
    return column(strip, index / rows, variant.columns, kFieldGap);
}

}  // namespace

Texts ListLimits::admit(Texts stored) const {
    std::erase_if(stored, [this](const std::string& entry) {
        return entry.size() < shortest || entry.size() > longest ||
               !std::all_of(entry.begin(), entry.end(), isLetter);
    });
    // Cutting comes after the filtering, so that a rejected entry takes no place from a good one.
    // The minimum keeps `resize` from padding a short list with empty entries.
    stored.resize(std::min(stored.size(), static_cast<std::size_t>(entries)));
    return stored;
}

ListEditor::ListEditor(Node& parent, GameShell& game, const EditorVariant& variant,
                       const Texts& entries)
    : Sheet(parent, std::string(variant.name),
            {.box = kSheet, .title = std::string(variant.title), .closeName = "btnClose"}),
      btnPlay(add<Button>("btnPlay", column(kActions, 1, 2), style::primary(game.accent),
                          legends::kStart)),
      shell(game),
      variant(variant),
      tf_count(add<Label>("tf_count", kCount, style::kTitle.sized(22),
                          variant.countText(entries.size()))) {
    for (int index = 0; index < variant.limits.entries; ++index) {
        auto& field = add<EntryField>(index + 1, fieldBox(index, variant), game.accent,
                                      std::string(variant.placeholder), variant.limits.shortest);
        field.onPress([this, &field] { chooseField(field); });
        fields.push_back(&field);
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // `at` throws when there are more entries than fields; a list that went through
        // `ListLimits::admit` with the same limits fits.
        fields.at(index)->setText(entries[index]);
    }
    select(*fields.front());

    if (!variant.countCaption.empty()) {
        // Number and caption take half the row each and are aligned towards the middle, so that
        // they read as one line whatever the width of the number.
        tf_count.setBox(column(kCount, 0, 2));
        tf_count.setStyle(tf_count.style().aligned(Align::Right));
        add<Label>("", column(kCount, 1, 2), tf_count.style().aligned(Align::Left),
                   std::string(variant.countCaption));
    }
    add<Button>("btnErase", column(kActions, 0, 2), style::kPlain, "ERASE ALL").onPress([this] {
        eraseAll();
    });
    const auto type = [this](char letter) { writeChar(letter); };
    auto& keys = add<Keyboard>("", kKeysTop, KeyNames(), type);
    keys.addEraseKey([this] { erase(); });
    keys.addBlankKey("btn1");
    onTyping(type, [this] { erase(); });
}

void ListEditor::open() {
    show();
    bringToFront();
}

// Marks both sides of a repeat, not just the later one, and ignores case. Empty fields equal each
// other but do not count, so an unfinished list is not reported for its gaps.
bool ListEditor::markRepeats() {
    bool found = false;
    for (EntryField* field : fields) {
        const bool repeated = std::any_of(fields.begin(), fields.end(), [field](EntryField* other) {
            return other != field && upperCase(other->text()) == upperCase(field->text());
        });
        if (!repeated || field->text().empty()) continue;
        field->markRepeat();
        found = true;
    }
    return found;
}

void ListEditor::chooseField(EntryField& field) {
    click();
    select(field);
}

void ListEditor::select(EntryField& field) {
    current = &field;
    for (EntryField* each : fields) each->setChosen(each == current);
}

void ListEditor::writeChar(char letter) {
    if (!isLetter(letter)) return;
    const std::string typed = current->text() + upperCase({&letter, 1});
    // A letter too many is cut off again: with a longest entry of 3, CAT and an S stay CAT. The
    // click and the save still follow.
    current->setText(typed.substr(0, variant.limits.longest));
    changed();
}

void ListEditor::erase() {
    current->setText(std::string(withoutLastCharacter(current->text())));
    changed();
}

void ListEditor::eraseAll() {
    // The fields are emptied directly and `changed` runs once at the end, which gives one click
    // and one save for the whole list.
    for (EntryField* field : fields) field->setText("");
    select(*fields.front());
    changed();
}

void ListEditor::changed() {
    click();
    Texts entries;
    for (const EntryField* field : fields) {
        // An entry still too short stays in its field but is neither counted nor saved. The saved
        // list has no gaps, so when it is loaded again, later entries move up into earlier fields.
        if (field->complete()) entries.push_back(field->text());
    }
    tf_count.setText(variant.countText(entries.size()));
    save(entries);
}

void ListEditor::click() const {
    if (variant.clicks) shell.click();
}

EditorPanel::EditorPanel(Node& editor, Action onClose)
    : Node(editor, "info"), onClose(std::move(onClose)) {
    closeInfo();
}

void EditorPanel::showMessage(std::string message) {
    Sheet& sheet = openPage(
        Page::Message, {.box = {16, 240, 448, 250}, .title = "NOT YET", .closeName = "btnClose"});
    sheet.add<Label>("help", sheet.content(), style::kMessage, std::move(message));
}

// The constructor uses this as well, to start out hidden and empty. It does not call `onClose`;
// only the close button of a page does that.
void EditorPanel::closeInfo() {
    removeChildren();
    setState(Page::Message);
    hide();
}

Sheet& EditorPanel::openPage(Page page, const SheetLook& look) {
    // The old page goes first, so that two are never stacked. A reference to an earlier sheet must
    // not be used after this.
    removeChildren();
    setState(page);
    show();
    auto& sheet = add<Sheet>("", look);
    sheet.btnClose.onPress([this] {
        closeInfo();
        if (onClose) onClose();
    });
    return sheet;
}

}  // namespace brivomar
