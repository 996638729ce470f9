/*
 * Takes a name from the keyboard and posts it with the score. SUBMIT runs `submitMe`, which checks
 * and stores the name and then either posts at once or first asks for consent, depending on the
 * board and the stored answer. All routes meet in `submitResult`, which sends the request and
 * replaces the button with a note. Success calls the action given by the owner, and failure is
 * reported in the form.
 */
#include "leaderboard/submit_form.h"

#include "leaderboard/leaderboard.h"
#include "leaderboard/protocol.h"
#include "promo/share_button.h"
#include "runtime/text.h"
#include "ui/keyboard.h"
#include "ui/notes.h"
#include "ui/panel.h"

namespace brivomar {
namespace {

// The send key stays in the upper half: a game can end between two quick taps on its answers.
constexpr Rect kNameBox = row(218, 66);
// The button, the sending note and the failure note share this box, so one has to be hidden or
// still empty when another shows.
constexpr Rect kSendBox = row(300, 76);
constexpr double kKeyboardTop = 560;
constexpr KeyNames kCharkeys{.letters = "QWERTYUIOPASDFGHJKLMNBVCXZ"};

/// The name in its frame, with a caret behind it.
class NameField : public Label {
public:
    // The label is smaller than its frame by 20 and 8 on each side, and `paint` grows its area by
    // the same amounts, so the two pairs must change together.
    NameField(Node& parent, Color accent)
        : Label(parent, "tf_name", kNameBox.inset(20, 8), style::kValue.aligned(Align::Left)),
          accent(accent) {
        acceptTyping(isLetterOrDigit);
    }

protected:
    void paint(Canvas& canvas) const override {
        const Rect outline = area().inset(-20, -8);
        canvas.fillRect(outline, 16, accent);
        canvas.fillRect(outline.inset(3, 3), 13, kWhite);
        Label::paint(canvas);
        // The index one past the last character gives the place where the next one would go, and
        // the caret stands 4 to the right of it.
        canvas.fillRect({characterBox(text().size()).x + 4, 7, 3, area().height - 14}, 1.5, accent);
    }

private:
    Color accent;
};

}  // namespace

SubmitForm::SubmitForm(Node& parent, BoardHost& host, Number points, Action posted)
    : Node(parent, ""),
      host(host),
      points(points),
      handleLoadSuccessful(std::move(posted)),
      tf_name(add<NameField>(host.accent)),
      btnSubmit(add<Button>("btnSubmit", kSendBox, style::primary(host.accent), "SUBMIT")),
      sending(add<Label>("", kSendBox, style::kTitle.colored(kMuted))),
      failure(add<Label>(std::string(host.board.failureField), kSendBox,
                         style::kTitle.colored(kWrong))),
      btnClose2(
          add<Button>("btnClose2", Leaderboard::kCloseBox, style::kPlain, "", icons::kCross)) {
    add<Label>("", Rect{90, 56, 300, 28}, style::kCaption, "YOUR SCORE");
    add<Label>("score", row(88, 96), style::kScore.colored(host.accent), std::to_string(points));
    add<Label>("", Rect{28, 188, 200, 26}, style::kCaption.aligned(Align::Left), "YOUR NAME");
    tf_name.setText(host.nick);
    btnSubmit.onPress([this] { submitMe(); });
    btnClose2.onPress([&host] { host.closeLeaderboard(); });
    add<Label>("", row(510, 36), style::kMessage.sized(17).colored(kMuted),
               "Everyone can see this name, so use a nickname.");

    auto& keys =
        add<Keyboard>("", kKeyboardTop, kCharkeys, [this](char letter) { writeChar(letter); });
    keys.addBlankKey("btn1");
    keys.addEraseKey([this] { erase(); });

    if (host.board.hasShareButton) {
        // The score is captured by value, because the button can ask for it long after the
        // constructor has returned.
        add<ShareButton>(Rect{140, 414, 200, 60}, style::kPlain, host.settings,
                         [points] { return std::to_string(points); });
    }
    if (host.board.hasBadge && host.earnedBadge()) {
        add<Badge>("noMistakes", Rect{95, 418, 290, 52}, "NO MISTAKES!");
    }
}

void SubmitForm::writeChar(char letter) {
    // The length is not limited while typing; `submitMe` cuts the name.
    tf_name.setText(tf_name.text() + letter);
}

void SubmitForm::erase() {
    tf_name.setText(std::string(withoutLastCharacter(tf_name.text())));
}

void SubmitForm::submitMe() {
    if (tf_name.text().empty()) {
        // Filling in the guest name does not send it: the player sees it first and has to press
        // again. On other boards an empty name does nothing.
        if (host.board.refillsEmptyName) tf_name.setText(kGuest);
        return;
    }
    // The full name is stored, but the field, which is what gets posted, keeps only the start. Of
    // 25 characters, 25 are saved and 20 are sent.
    host.saveNick(tf_name.text());
    tf_name.setText(std::string(firstCharacters(host.nick, kLongestNickname)));

    if (!host.board.asksConsent) {
        submitResult();
    } else if (host.sopic.number("consent") == 1) {
        finalSubmit();
    } else {
        askConsent();
    }
}

// The question covers the form, so the name that was just checked is the name that is sent.
void SubmitForm::askConsent() {
    auto& consent =
        add<Sheet>("consent", SheetLook{.box = {16, 190, 448, 380}, .title = "POST YOUR SCORE?"});
    const Rect room = consent.content();
    consent.add<Label>("", Rect{room.x, room.y, room.width, 170}, style::kMessage.sized(21),
                       "Your name and your score will be sent to our server and shown on a "
                       "leaderboard that everyone can see. Is that all right?");
    const Rect answers{room.x, room.bottom() - 80, room.width, 80};
    const auto closeConsent = [&consent] { consent.remove(); };
    consent
        .add<Button>("btnYes", column(answers, 0, 2), style::primary(kRight), "YES", icons::kTick)
        .onPress([this, closeConsent] {
            closeConsent();
            finalSubmit();
        });
    // A refusal is not stored, so the next press on SUBMIT asks again.
    consent.add<Button>("btnNo", column(answers, 1, 2), style::primary(kWrong), "NO", icons::kCross)
        .onPress(closeConsent);
    btnClose2.bringToFront();  // The player may also leave without answering.
}

void SubmitForm::finalSubmit() {
    // Consent is kept even if the post then fails, so the question does not come back on the next
    // form.
    host.saveConsent(1);
    submitResult();
}

void SubmitForm::submitResult() {
    const ScoreSubmission submission{tf_name.text(), points, host.board.gameID, host.gameMode};
    post.post(ScoreSubmission::address(host.settings.server), submission.fields(),
              [this](bool done) { done ? handleLoadSuccessful() : handleLoadError(); });
    // Nothing shows the button again, so after a failed post the player needs a new form to retry.
    btnSubmit.hide();
    sending.setText("SENDING...");
    // `best` is written on sending, without waiting for the reply. The launcher's board has 1 as
    // its totals mode and the menu sets mode 1, so the total posted there becomes the value that
    // `checkTotal` compares with.
    if (host.gameMode == host.board.totalsMode) host.sopic.save("best", points);
}

void SubmitForm::handleLoadError() {
    sending.hide();
    // With an empty `failureField` the sending note just disappears and the box stays blank.
    if (!host.board.failureField.empty()) failure.setText(std::string(host.board.failureText));
}

}  // namespace brivomar
