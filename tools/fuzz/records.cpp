// Any values, in every one of the stores. A game is then opened on them and played a little.

#include <array>
#include <nlohmann/json.hpp>

#include "backends/desktop/renderer.h"
#include "runtime/text.h"
#include "tools/fuzz/target.h"
#include "tools/random_player/memory_storage.h"
#include "tools/random_player/speller.h"

namespace brivomar {
namespace {

class AnyStorage : public MemoryStorage {
public:
    std::optional<std::string> read(const std::string& name) override {
        return MemoryStorage::read(name).value_or(unwritten);
    }

    /// What every store holds until it is written.
    std::string unwritten;
};

class Game {
public:
    void play(std::string_view stored) {
        Random random(std::hash<std::string_view>()(stored));
        storage.contents.clear();
        storage.unwritten = stored;
        driver.restart();
        driver.wait(2s);
        driver.tap(numbered("g", 1 + random.below(kGames)));
        for (int step = 0; step < kSteps; ++step) touch(random);
        driver.device() = DeviceLog();
    }

private:
    static constexpr int kGames = 8;
    static constexpr int kSteps = 12;
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 40;

    void touch(Random& random) {
        driver.wait(800ms);
        std::array<std::uint32_t, kWidth * kHeight> pixels{};
        if (random.below(4) == 0) driver.draw({pixels.data(), kWidth, kHeight, kWidth});
        const View view(driver);
        if (view.controls.empty()) return;
        speller.watch(view);
        const StageObject* control = random.coin() ? speller.bestMove(view) : nullptr;
        if (control == nullptr) control = &random.pick(view.controls);
        const Point centre = control->node->boxOnStage().centre();
        driver.stage().pointerDown(centre);
        driver.stage().pointerUp(centre);
    }

    AnyStorage storage;
    Driver driver{{.storage = &storage}};
    Speller speller;
};

}  // namespace

void fuzz(std::string_view input) {
    // Playing is slow, and any other text only makes the app start afresh.
    if (!nlohmann::json::accept(input)) return;
    static Game game;
    game.play(input);
}

}  // namespace brivomar
