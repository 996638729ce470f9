/*
 * Lays out the screens around a game: the menu, the rules and the end of a game, on a shared base
 * that gives them a header, buttons and an optional row for the overall score. Scores and settings
 * live in the `GameShell`, which the screens read and call but do not copy, so what they show is
 * refreshed by `checkTotal` and `book`. At the end of a game `book` saves first and redraws from
 * the shell afterwards.
 */
#include "shell/game_screen.h"

#include <algorithm>

#include "ui/life_row.h"

namespace brivomar {
namespace {

constexpr double kHeaderHeight = 80;
constexpr double kHeaderRadius = 22;
constexpr Rect kExitBox{14, 14, 52, 52};
// Mirrors `kExitBox` about x = 240: each button is 52 wide, with centres at 40 and 440.
constexpr Rect kMuteBox{414, 14, 52, 52};
constexpr double kIdleAlpha = 0.35;

ButtonStyle headerButton(Color accent) {
    return {.face = shade(accent), .radius = 15, .flat = true};
}

/// The strip that ends one gap above `below`.
constexpr Rect rowAbove(double below, double height) {
    // The gap is taken even for a height of 0, so an absent row still moves the next one up by
    // `kGap`.
    return row(below - kGap - height, height);
}

}  // namespace

TotalRow::TotalRow(Node& parent, GameShell& game, std::string textName, double top,
                   WhenIdle whenIdle)
    : Node(parent, "", row(top, kHeight)),
      game(game),
      whenIdle(whenIdle),
      text(add<Label>(std::move(textName), Rect{4, 0, 230, kHeight - kLip},
                      style::kTitle.sized(24).aligned(Align::Left))),
      btnSubmit(add<Button>("btnSubmit", Rect{310, 0, 130, kHeight}, style::kOffer, "SUBMIT")) {
    // The press handler outlives this constructor and refers to the shell itself, so the shell
    // must outlive the button.
    btnSubmit.onPress([&game] { game.submitTotal(); });
    checkTotal();
}

// Nothing here watches the shell, so this must be called again whenever the overall score or the
// stored best may have changed.
void TotalRow::checkTotal() {
    const Number overall = game.overall();
    text.setText("OVERALL: " + std::to_string(overall));
    // With a best of 120, an overall score of 150 can be submitted; 120 cannot, nor can 0 whatever
    // the best.
    const bool isNew = overall != 0 && game.sopic.number("best") < overall;
    isNew ? btnSubmit.revive() : btnSubmit.dim(kIdleAlpha);
    btnSubmit.setVisible(isNew || whenIdle == WhenIdle::Dim);
}

// The header patch starts one radius above the stage, so its upper rounded corners fall outside
// and only the lower ones show. The title adds the radius back and so sits at y = 14, from x = 78
// to 402, 12 clear of the buttons on both sides.
GameScreen::GameScreen(GameShell& shell, std::string label)
    : Screen(shell, std::move(label)),
      shell(shell),
      ground(add<Patch>("", kStage, shell.palette.ground)),
      heading(add<Patch>("", Rect{0, -kHeaderRadius, kStage.width, kHeaderHeight + kHeaderRadius},
                         shell.accent, kHeaderRadius)
                  .add<Label>("", Rect{78, kHeaderRadius + 14, 324, 52},
                              style::kTitle.colored(kWhite), std::string(shell.cover.title))) {}

void GameScreen::checkTotal() {
    if (totalRow != nullptr) totalRow->checkTotal();
}

// The box is in the coordinates of `holder`, and the button does nothing until the caller gives it
// an `onPress`, as `GameMenu` does.
Button& GameScreen::addExit(Node& holder, std::string name) {
    return holder.add<Button>(std::move(name), kExitBox, headerButton(shell.accent), "",
                              icons::kBack);
}

Button& GameScreen::addMute(std::string name) {
    auto& button = add<Button>(std::move(name), kMuteBox, headerButton(shell.accent));
    const auto showSound = [this, &button](bool on) {
        button.setIcon(on ? icons::kSoundOn : icons::kSoundOff);
        button.setAlpha(on ? 1 : shell.variant.mutedAlpha);
    };
    // The result of `setMute` gives the first icon, and that of `mute` the icon after each press,
    // so the button keeps no sound state of its own.
    showSound(shell.setMute());
    button.onPress([this, showSound] { showSound(shell.mute()); });
    return button;
}

Button& GameScreen::addButton(std::string name, Rect box, const Legend& legend) {
    return add<Button>(std::move(name), box, shell.palette.plain, legend);
}

Button& GameScreen::addPrimary(std::string name, Rect box, const Legend& legend) {
    return add<Button>(std::move(name), box, shell.palette.primary(shell.accent), legend);
}

TotalRow& GameScreen::addTotalRow(double top, std::string textName, TotalRow::WhenIdle whenIdle) {
    // Only the latest row is remembered: after a second call, `checkTotal` no longer refreshes the
    // first.
    totalRow = &add<TotalRow>(shell, std::move(textName), top, whenIdle);
    return *totalRow;
}

Stat& GameScreen::addPracticeNote(Rect box) {
    auto& note = add<Stat>("", box, "TAKE YOUR TIME", "PRACTICE");
    note.value.setColor(shell.accent);
    return note;
}

// Shows the values as they are at the call; no reference to the parts is kept here for a later
// update.
void GameScreen::addStanding(Number score, int lives, int hearts) {
    add<Stat>("", hud::kRight, "SCORE", std::to_string(score));
    auto& lifeRow = add<LifeRow>("", hud::kLives, hearts);
    lifeRow.setLives(lives);
    for (const auto& part : lifeRow.children()) part->setName("");
}

GameMenu::GameMenu(GameShell& shell) : GameScreen(shell, "menu") {
    addExit("btnQuit").onPress([&shell] { shell.goHlavni(); });
}

void GameMenu::addBanner(Rect box, std::string tagline) {
    constexpr double kTaglineHeight = 62;
    auto& banner = add<Patch>("", box, shell.accent, kCardRadius);
    const Rect above{0, 14, box.width, box.height - kTaglineHeight - 14};
    const Rect emblem = GameCover::kEmblemBox;
    auto& art = banner.add<Node>("", Rect::around(above.centre(), emblem.width, emblem.height));
    // The emblem fills 80% of the space above the tagline, up to a scale of 1.9. A banner 200 high
    // leaves 124, hence 99.2 / 60, or about 1.65; the limit takes over from a height of 218.5.
    // Scaling about the emblem's own centre keeps it in the middle of that space.
    art.setScale(std::min(1.9, above.height * 0.8 / emblem.height), emblem.centre());
    shell.cover.addEmblem(art);
    banner.add<Label>("", Rect{20, above.bottom(), box.width - 40, kTaglineHeight - 12},
                      style::kMessage.sized(21).colored(kWhite), std::move(tagline));
}

// The first heading belongs to the screen and the other two to `records`, so hiding that node
// leaves the first in place. All three are placed from the same line, so `records` must share the
// screen's origin for them to align.
void GameMenu::addTableHeadings(Node& records, double top, std::string choice) {
    const Rect line = row(top, 20);
    const TextStyle look = style::kCaption.sized(14);
    add<Label>("", modeTable::modePart(line).moved(4, 0), look.aligned(Align::Left),
               std::move(choice));
    records.add<Label>("", modeTable::boardPart(line), look, std::string(legends::kScores.text));
    records.add<Label>("", modeTable::historyPart(line).inset(-4, 0), look,
                       std::string(legends::kProgress.text));
}

// `spare` is height kept free at the foot of the card for the caller: the rules start at 72 and
// end 22 plus `spare` above the card's lower edge.
Card& GameHowTo::addRules(std::string name, std::string title, const std::vector<Rule>& rules,
                          double spare) {
    const Palette& palette = shell.palette;
    auto& card = add<Card>(std::move(name), rulesCard, palette.card);
    const double width = rulesCard.width - 40;
    card.add<Label>("", Rect{20, 20, width, 44},
                    style::kTitle.sized(29).colored(palette.highlight(shell.accent)),
                    std::move(title));
    card.add<RuleList>("", Rect{20, 72, width, rulesCard.height - spare - 94}, shell.accent, rules,
                       palette.ink);
    return card;
}

// Stacks the rows from the bottom up, each placed from the one before, so the members must be
// declared in this order too. The card takes what remains, from y = 100 to 14 above the total row;
// an advert or a note therefore makes the card smaller.
GameOver::Places::Places(Extras extras)
    : secondRow(rowAbove(extras.advert ? 728 : 792, extras.advert ? 60 : 66)),
      firstRow(rowAbove(secondRow.y, secondRow.height)),
      again(rowAbove(firstRow.y, 88)),
      note(rowAbove(again.y, extras.note ? 48 : 0)),
      total(rowAbove(note.y + 4, TotalRow::kHeight)),
      card(row(100, total.y - 114)) {
    // The score takes 42% of the card until the limit of 130, reached at a card height of about
    // 310. The caption ends 2 above it and the badge starts 6 below.
    const double height = std::min(card.height * 0.42, 130.0);
    score = Rect::around(card.centre() - Point{0, 14}, 400, height);
    caption = row(score.y - 30, 28);
    badge = Rect::around({score.centre().x, score.bottom() + 29}, 250, 46);
}

GameOver::GameOver(GameShell& shell, Extras extras) : GameScreen(shell, "over"), places(extras) {}

// Fills the places of the score and the badge, so `book` has to hide it before a score shows
// there.
Node& GameOver::addPracticeArt() {
    auto& art = add<Node>("");
    const Point centre = places.score.centre() + Point{0, 4};
    const double side = places.score.height - 16;
    art.add<Patch>("", Rect::around(centre, side, side), tint(shell.accent), side / 2);
    // With a `side` of 100 the disc reaches 50 from the centre and each star spans 75 to 125,
    // leaving 25 between them.
    for (const double shift : {-side, side}) {
        art.add<IconView>("", Rect::around(centre + Point{shift, 0}, side / 2, side / 2),
                          icons::kStar, kGold);
    }
    art.add<Label>("", row(places.badge.y, places.badge.height), style::kTitle.sized(21),
                   "Every try makes you a better speller.");
    return art;
}

Badge& GameOver::addRecordBadge(Node& parent, std::string name, Rect box) {
    return parent.add<Badge>(std::move(name), box, "NEW BEST!");
}

// Saving comes before `bestOf` and `checkTotal`, so that both read the shell as this game left it;
// earlier, they would show the standing from before it. The result is what `saveGame` said of the
// score, kept from before the submission.
bool GameOver::book(Number score) {
    practiceArt.hide();
    scoreCaption.setText("YOUR SCORE");
    tf_score.setNumber(score);
    const bool isRecord = shell.saveGame(score);
    standing.setText("YOUR BEST: " + std::to_string(shell.bestOf(shell.gameMode)));
    checkTotal();
    shell.submit(score);
    return isRecord;
}

}  // namespace brivomar
