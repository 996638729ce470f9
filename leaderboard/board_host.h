#pragma once

#include <string>

#include "leaderboard/board_variant.h"
#include "promo/settings.h"
#include "runtime/document.h"
#include "runtime/store.h"

namespace brivomar {

/// The name that a player has until they type another.
inline constexpr const char* kGuest = "GUEST";

/// A document that carries a leaderboard: the launcher, and every game.
class BoardHost : public Document {
public:
    BoardHost(Node& parent, const Settings& settings, const BoardVariant& board,
              const StoreLayout& store, Color accent);

    /// Opens the board on its submit form.
    void submit(Number points);
    /// Opens the board on the tables of `gameMode`.
    void showTables();
    bool boardIsOpen() const { return leader != nullptr; }
    /// Does nothing when no board is open.
    void closeLeaderboard();

    void saveNick(const std::string& name);
    void saveConsent(Number flag) { sopic.save("consent", flag); }

    /// What the tables of `gameMode` are headed with.
    virtual std::string boardTitle() const = 0;
    /// Whether the submit form shows its no-mistakes badge, on a board that has one.
    virtual bool earnedBadge() const { return false; }

    const Settings& settings;
    const BoardVariant board;
    const Color accent;
    GameStore& sopic;
    /// The mode being played or shown, under which the board posts and lists.
    int gameMode = 1;
    std::string nick;

protected:
    virtual void boardOpened() {}
    virtual void boardClosed() = 0;

private:
    void open(std::optional<Number> points);

    Node* leader = nullptr;
};

}  // namespace brivomar
