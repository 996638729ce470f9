/*
 * Swaps a document's single leaderboard panel in and out, and keeps the player's name both in
 * memory and in the store.
 */
#include "leaderboard/board_host.h"

#include "leaderboard/leaderboard.h"
#include "runtime/stage.h"

namespace brivomar {

BoardHost::BoardHost(Node& parent, const Settings& settings, const BoardVariant& board,
                     const StoreLayout& store, Color accent)
    : Document(parent, ""),
      settings(settings),
      board(board),
      accent(accent),
      sopic(stage().stores.open(store)),
      nick(sopic.text("nick")) {}

void BoardHost::submit(Number points) {
    open(points);
}

void BoardHost::showTables() {
    open(std::nullopt);
}

void BoardHost::open(std::optional<Number> points) {
    // An open board is replaced without a call to `boardClosed`.
    if (leader != nullptr) leader->remove();
    leader = &adopt(std::make_unique<Leaderboard>(*this, points));
    boardOpened();
}

void BoardHost::closeLeaderboard() {
    if (leader == nullptr) return;
    // `leader` is cleared first, so `boardIsOpen` is already false when `boardClosed` runs.
    std::exchange(leader, nullptr)->remove();
    boardClosed();
}

void BoardHost::saveNick(const std::string& name) {
    nick = name;
    sopic.save("nick", name);
}

}  // namespace brivomar
