#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "promo/settings.h"
#include "runtime/document.h"
#include "runtime/stage.h"
#include "words/word_bank.h"

namespace brivomar {

/// What a game calls on the launcher.
class HostInterface {
public:
    virtual ~HostInterface() = default;

    /// Unloads the game and goes back to the launcher's menu.
    virtual void ukonci() = 0;
    /// Adds to the overall score of all games.
    virtual void saveScore(Number points) = 0;
    /// Makes a press on `button` open the launcher's more-games overlay.
    virtual void initMore(Node& button) = 0;
    /// The places where an advert could show. None does.
    virtual void showAd() = 0;
    virtual void tryAd() = 0;
};

/// How a game presents itself, on the launcher's menu and on its own screens.
struct GameCover {
    static constexpr Rect kEmblemBox{0, 0, 150, 60};

    std::string_view title;
    Color accent;
    /// Adds the game's picture, white for a ground of `accent`, to a node the size of `kEmblemBox`.
    void (*addEmblem)(Node& art) = nullptr;
};

/// What a game is handed when it is loaded.
struct GameContext {
    Node& parent;
    HostInterface& hlavni;
    const Settings& settings;
    const GameCover& cover;

    std::optional<WordBank> loadBank(const BankFile& file) const {
        const Platform& platform = parent.stage().platform;
        return brivomar::loadBank(platform.assets, platform.system, file);
    }
};

/// All that the rest of the app knows of a game.
struct GameModule {
    GameCover cover;
    /// Builds the game on its menu; null when its words cannot be read.
    std::unique_ptr<Document> (*load)(const GameContext& context) = nullptr;
};

/// The `load` of a game that is built from its context and one word bank.
template <class Game>
std::unique_ptr<Document> loadWithBank(const GameContext& context, const BankFile& file) {
    std::optional<WordBank> bank = context.loadBank(file);
    if (!bank) return nullptr;
    return std::make_unique<Game>(context, std::move(*bank));
}

}  // namespace brivomar
