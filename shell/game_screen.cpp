#include "shell/game_screen.h"

namespace brivomar {
namespace {

constexpr double kHeaderHeight = 80;
constexpr double kHeaderRadius = 22;
constexpr Rect kExitBox{14, 14, 52, 52};
constexpr Rect kMuteBox{414, 14, 52, 52};
constexpr Rect kScoreCard = row(100, 220);
constexpr double kIdleAlpha = 0.35;

ButtonStyle headerButton(Color accent) {
    return {.face = shade(accent), .radius = 15, .flat = true};
}

Label& addScoreCard(Node& screen) {
    screen.add<Card>("", kScoreCard);
    return screen.add<Label>("", row(122, 28), style::kCaption, "PRACTICE IS NOT SCORED");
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
    btnSubmit.onPress([&game] { game.submitTotal(); });
    checkTotal();
}

void TotalRow::checkTotal() {
    const Number overall = game.overall();
    text.setText("OVERALL: " + std::to_string(overall));
    const bool isNew = overall != 0 && game.sopic.number("best") < overall;
    isNew ? btnSubmit.revive() : btnSubmit.dim(kIdleAlpha);
    btnSubmit.setVisible(isNew || whenIdle == WhenIdle::Dim);
}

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
    totalRow = &add<TotalRow>(shell, std::move(textName), top, whenIdle);
    return *totalRow;
}

Stat& GameScreen::addPracticeNote(Rect box) {
    auto& note = add<Stat>("", box, "TAKE YOUR TIME", "PRACTICE");
    note.value.setColor(shell.accent);
    return note;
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
    art.setScale(std::min(1.9, above.height * 0.8 / emblem.height), emblem.centre());
    shell.cover.addEmblem(art);
    banner.add<Label>("", Rect{20, above.bottom(), box.width - 40, kTaglineHeight - 12},
                      style::kMessage.sized(21).colored(kWhite), std::move(tagline));
}

void GameMenu::addTableHeadings(Node& records, double top, std::string choice) {
    const Rect line = row(top, 20);
    const TextStyle look = style::kCaption.sized(14);
    add<Label>("", modeTable::modePart(line).moved(4, 0), look.aligned(Align::Left),
               std::move(choice));
    records.add<Label>("", modeTable::boardPart(line), look, std::string(legends::kScores.text));
    records.add<Label>("", modeTable::historyPart(line).inset(-4, 0), look,
                       std::string(legends::kProgress.text));
}

Card& GameHowTo::addRules(std::string name, std::string title, const std::vector<Rule>& rules,
                          Rect box) {
    const Palette& palette = shell.palette;
    auto& card = add<Card>(std::move(name), box, palette.card);
    card.add<Label>("", Rect{20, 20, box.width - 40, 44},
                    style::kTitle.sized(29).colored(palette.highlight(shell.accent)),
                    std::move(title));
    card.add<RuleList>("", Rect{20, 72, box.width - 40, box.height - 94}, shell.accent, rules,
                       palette.ink);
    return card;
}

Button& GameHowTo::addStart(std::string name) {
    return addPrimary(std::move(name), kStart, legends::kStart);
}

GameOver::GameOver(GameShell& shell)
    : GameScreen(shell, "over"),
      scoreCaption(addScoreCard(*this)),
      tf_score(add<Label>("tf_score", Rect{40, 150, 400, 96}, style::kScore.colored(shell.accent),
                          "-")) {}

bool GameOver::book(Number score) {
    scoreCaption.setText("YOUR SCORE");
    tf_score.setNumber(score);
    const bool isRecord = shell.saveGame(score);
    checkTotal();
    shell.submit(score);
    return isRecord;
}

}  // namespace brivomar
